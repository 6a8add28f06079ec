// Descriptions that the compiler must refuse (demos/Records.h), one a build: compiled with
// -DREFUSED=<case>, each case describes the same record wrongly in one way, and the build stops
// naming the fault; case 0 describes it rightly and builds. tests/scenes/CMakeLists.txt runs them.
#include "demos/Records.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr int Case = REFUSED;

enum class Sky : int32_t { Calm = 0, Stormy = 1 };

struct Refused {
    int32_t Count;
    float Ratio;
    bool Open;
    Sky Weather;
    int32_t Values[2];
};

struct Wide {
    int64_t Big;
};

using Records::Counted;
using Records::Field;
using Records::Flag;

// The right description, and each case's wrong one: of T, which is Refused, so that only the
// case built is made.
template <int, typename T>
constexpr std::tuple FieldsOf = {
    Field("Count", &T::Count, offsetof(T, Count)),
    Field("Ratio", &T::Ratio, offsetof(T, Ratio)),
    Field("Open", &T::Open, offsetof(T, Open)),
    Field("Weather", &T::Weather, offsetof(T, Weather)),
    Counted("Values", &T::Values, offsetof(T, Values), "Count"),
};

// Fault::FieldsOverlap: Ratio described where Count lies.
template <typename T>
constexpr std::tuple FieldsOf<1, T> = {
    Field("Count", &T::Count, offsetof(T, Count)),
    Field("Ratio", &T::Ratio, offsetof(T, Count)),
    Field("Open", &T::Open, offsetof(T, Open)),
    Field("Weather", &T::Weather, offsetof(T, Weather)),
    Counted("Values", &T::Values, offsetof(T, Values), "Count"),
};

// Fault::BytesAreDescribedByNoField: Ratio left out.
template <typename T>
constexpr std::tuple FieldsOf<2, T> = {
    Field("Count", &T::Count, offsetof(T, Count)),
    Field("Open", &T::Open, offsetof(T, Open)),
    Field("Weather", &T::Weather, offsetof(T, Weather)),
    Counted("Values", &T::Values, offsetof(T, Values), "Count"),
};

// Fault::BytesAreDescribedByNoField: the last field left out.
template <typename T>
constexpr std::tuple FieldsOf<3, T> = {
    Field("Count", &T::Count, offsetof(T, Count)),
    Field("Ratio", &T::Ratio, offsetof(T, Ratio)),
    Field("Open", &T::Open, offsetof(T, Open)),
    Field("Weather", &T::Weather, offsetof(T, Weather)),
};

// Fault::FieldLiesOutsideTheRecord: Values described past the record's end.
template <typename T>
constexpr std::tuple FieldsOf<4, T> = {
    Field("Count", &T::Count, offsetof(T, Count)),
    Field("Ratio", &T::Ratio, offsetof(T, Ratio)),
    Field("Open", &T::Open, offsetof(T, Open)),
    Field("Weather", &T::Weather, offsetof(T, Weather)),
    Counted("Values", &T::Values, sizeof(T) - 4, "Count"),
};

// Fault::FieldIsMisaligned: Weather described a byte early.
template <typename T>
constexpr std::tuple FieldsOf<5, T> = {
    Field("Count", &T::Count, offsetof(T, Count)),
    Field("Ratio", &T::Ratio, offsetof(T, Ratio)),
    Field("Open", &T::Open, offsetof(T, Open)),
    Field("Weather", &T::Weather, offsetof(T, Weather) - 1),
    Counted("Values", &T::Values, offsetof(T, Values), "Count"),
};

// Fault::TwoFieldsHaveOneName.
template <typename T>
constexpr std::tuple FieldsOf<6, T> = {
    Field("Count", &T::Count, offsetof(T, Count)),
    Field("Count", &T::Ratio, offsetof(T, Ratio)),
    Field("Open", &T::Open, offsetof(T, Open)),
    Field("Weather", &T::Weather, offsetof(T, Weather)),
    Counted("Values", &T::Values, offsetof(T, Values), "Count"),
};

// Fault::NameIsNotAnIdentifier: a name the page's JSON would have to escape.
template <typename T>
constexpr std::tuple FieldsOf<7, T> = {
    Field("Count", &T::Count, offsetof(T, Count)),
    Field("Ra\"tio", &T::Ratio, offsetof(T, Ratio)),
    Field("Open", &T::Open, offsetof(T, Open)),
    Field("Weather", &T::Weather, offsetof(T, Weather)),
    Counted("Values", &T::Values, offsetof(T, Values), "Count"),
};

// Fault::CountedByNoInt32FieldOfTheRecord: counted by a float.
template <typename T>
constexpr std::tuple FieldsOf<8, T> = {
    Field("Count", &T::Count, offsetof(T, Count)),
    Field("Ratio", &T::Ratio, offsetof(T, Ratio)),
    Field("Open", &T::Open, offsetof(T, Open)),
    Field("Weather", &T::Weather, offsetof(T, Weather)),
    Counted("Values", &T::Values, offsetof(T, Values), "Ratio"),
};

// "a flag is an int32_t": a float described as a flag.
template <typename T>
constexpr std::tuple FieldsOf<9, T> = {
    Field("Count", &T::Count, offsetof(T, Count)),
    Flag("Ratio", &T::Ratio, offsetof(T, Ratio)),
    Field("Open", &T::Open, offsetof(T, Open)),
    Field("Weather", &T::Weather, offsetof(T, Weather)),
    Counted("Values", &T::Values, offsetof(T, Values), "Count"),
};

// Fault::TwoValuesHaveOneNameOrNumber in case 10.
template <int>
constexpr std::array SkyValues = {Records::Value("Calm", Sky::Calm),
                                  Records::Value("Stormy", Sky::Stormy)};
template <>
constexpr std::array SkyValues<10> = {Records::Value("Calm", Sky::Calm),
                                      Records::Value("Stormy", Sky::Calm)};

// "a type that no page reads" in case 11: a record of an int64_t, described only there.
template <int, typename Record> constexpr std::size_t WideSize = 0;
template <typename Record>
constexpr std::size_t WideSize<11, Record> = Records::LayoutOf<Record>.Size;

} // namespace

template <> struct Records::Described<Sky> {
    static constexpr std::string_view Name = "Sky";
    static constexpr auto Values = SkyValues<Case>;
};

template <> struct Records::Described<Refused> {
    static constexpr std::string_view Name = "Refused";
    static constexpr auto Fields = FieldsOf<Case, Refused>;
};

template <> struct Records::Described<Wide> {
    static constexpr std::string_view Name = "Wide";
    static constexpr std::tuple Fields = {Field("Big", &Wide::Big, offsetof(Wide, Big))};
};

static_assert(Records::LayoutOf<Refused>.Size == sizeof(Refused));
static_assert(WideSize<Case, Wide> == (Case == 11 ? sizeof(Wide) : 0));
