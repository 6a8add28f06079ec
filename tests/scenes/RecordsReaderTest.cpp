// The page's reader of the records (site/records.js), run under Node.js on this build's memory as
// the page runs it on the program's: it reads every field of a record where the record's own
// description (demos/Records.h) says it lies, as the record's members hold it. The case it is
// there for: fields of one size that trade places in C++ are still read each where it now is,
// with nothing changed but the record. And a record that holds what its type cannot, or a
// description the reader cannot follow, is refused with what and where.
#include "demos/crateclash/CrateclashExplain.h"
#include "demos/gridclash/GridclashExplain.h"
#include "demos/orbclash/OrbclashExplain.h"
#include "demos/ringclash/RingclashExplain.h"
#include "demos/tiltclash/TiltclashExplain.h"
#include "tests/support/DescribedMembers.h"
#include "tests/support/FakeHost.h"
#include "tests/support/TestCamera.h"

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

// Reads the record at address as description (its JSON) says, with the page's reader from file;
// writes into out, if room allows, one line "path=value" for every value read (as
// DescribedMembers::Walk writes them) or the reader's fault. Answers the bytes it needs.
EM_JS(int, ReadAsThePageDoes,
      (const char* file, const char* description, const void* address, char* out, int room), {
          const records = require(UTF8ToString(file));
          const bits = new DataView(new ArrayBuffer(8));
          const lines = new Array();
          const flatten = function(value, path) {
              if (Array.isArray(value)) {
                  value.forEach(function(v, k) { flatten(v, path + "[" + k + "]"); });
              } else if (typeof value == "object") {
                  Object.keys(value).forEach(
                      function(key) { flatten(value[key], path + "." + key); });
              } else if (typeof value == "number" && !Number.isNaN(value)) {
                  bits.setFloat64(0, value);
                  lines.push(path + "=" + bits.getBigUint64(0).toString(16));
              } else {
                  lines.push(path + "=" + value);
              }
          };
          let text;
          try {
              const read = records.readerOf(JSON.parse(UTF8ToString(description)));
              flatten(read(new DataView(HEAPU8.buffer), address), "");
              text = lines.join("\n");
          } catch (error) {
              text = error.message;
          }
          const need = lengthBytesUTF8(text) + 1;
          if (need <= room) {
              stringToUTF8(text, out, room);
          }
          return need;
      });

namespace {

// What the page's reader makes of record, described by description.
template <typename R> std::string PageReading(const R& record, const char* description) {
    std::vector<char> out(1 << 16);
    const int need = ReadAsThePageDoes(CLASH_RECORDS_JS, description, &record, out.data(),
                                       static_cast<int>(out.size()));
    if (need > static_cast<int>(out.size())) {
        out.resize(need);
        ReadAsThePageDoes(CLASH_RECORDS_JS, description, &record, out.data(), need);
    }
    return out.data();
}

template <typename R> std::string PageReading(const R& record) {
    return PageReading(record, Records::JsonOf<R>.Chars.data());
}

// Where the page's reading of record parts from what its members hold: the first line that
// differs, or "" when none does.
template <typename R> std::string Misread(const R& record) {
    const std::string read = PageReading(record);
    const std::vector<std::string> held = DescribedMembers::Lines(record);
    std::size_t from = 0;
    for (const std::string& line : held) {
        const std::size_t end = std::min(read.find('\n', from), read.size());
        if (from > read.size() || read.compare(from, end - from, line) != 0) {
            return "the members hold " + line + ", the page reads " +
                   (from > read.size() ? "nothing more" : read.substr(from, end - from));
        }
        from = end + 1;
    }
    return from < read.size() ? "the page reads more: " + read.substr(from, 200) : "";
}

// A record of every kind that a description knows, described once and laid out in two orders:
// Swapped reverses its fields, so that fields of one size trade places (an int32_t and a float, a
// flag and an enumeration, two doubles, two bools; in the nested record an int32_t and a flag, a
// record and an array of flags) and the count comes after the array it counts.
enum class Weather : int32_t { Calm = 0, Stormy = 7 };

struct Point {
    float X;
    float Y;
};

template <bool Swapped> struct Item;
template <> struct Item<false> {
    int32_t Index;
    int32_t Hit;
    Point At;
    int32_t Marks[2];
};
template <> struct Item<true> {
    int32_t Hit;
    int32_t Index;
    int32_t Marks[2];
    Point At;
};

template <bool Swapped> struct Probe;
template <> struct Probe<false> {
    int32_t Count;
    float Ratio;
    int32_t Ready;
    Weather Sky;
    double Near;
    double Far;
    bool Open;
    bool Shut;
    Point Corners[2];
    Point Centre;
    Item<false> Items[3];
};
template <> struct Probe<true> {
    Item<true> Items[3];
    Point Centre;
    Point Corners[2];
    double Far;
    double Near;
    bool Shut;
    bool Open;
    Weather Sky;
    int32_t Ready;
    float Ratio;
    int32_t Count;
};

} // namespace

namespace Records {

template <> struct Described<Weather> {
    static constexpr std::string_view Name = "Weather";
    static constexpr std::array Values = {Value("Calm", Weather::Calm),
                                          Value("Stormy", Weather::Stormy)};
};

template <> struct Described<Point> {
    using R = Point;
    static constexpr std::string_view Name = "Point";
    static constexpr std::tuple Fields = {
        Field("X", &R::X, offsetof(R, X)),
        Field("Y", &R::Y, offsetof(R, Y)),
    };
};

template <bool Swapped> struct Described<Item<Swapped>> {
    using R = Item<Swapped>;
    static constexpr std::string_view Name = "Item";
    static constexpr std::tuple Fields = {
        Field("Index", &R::Index, offsetof(R, Index)),
        Flag("Hit", &R::Hit, offsetof(R, Hit)),
        Field("At", &R::At, offsetof(R, At)),
        Flag("Marks", &R::Marks, offsetof(R, Marks)),
    };
};

template <bool Swapped> struct Described<Probe<Swapped>> {
    using R = Probe<Swapped>;
    static constexpr std::string_view Name = "Probe";
    static constexpr std::tuple Fields = {
        Field("Count", &R::Count, offsetof(R, Count)),
        Field("Ratio", &R::Ratio, offsetof(R, Ratio)),
        Flag("Ready", &R::Ready, offsetof(R, Ready)),
        Field("Sky", &R::Sky, offsetof(R, Sky)),
        Field("Near", &R::Near, offsetof(R, Near)),
        Field("Far", &R::Far, offsetof(R, Far)),
        Field("Open", &R::Open, offsetof(R, Open)),
        Field("Shut", &R::Shut, offsetof(R, Shut)),
        Field("Corners", &R::Corners, offsetof(R, Corners)),
        Field("Centre", &R::Centre, offsetof(R, Centre)),
        Counted("Items", &R::Items, offsetof(R, Items), "Count"),
    };
};

} // namespace Records

namespace {

// The same values in either order, set through the members; the third item lies past the count,
// and holds a flag the reader would refuse.
template <bool Swapped> Probe<Swapped> Filled() {
    Probe<Swapped> probe{};
    probe.Count = 2;
    probe.Ratio = 0.1f;
    probe.Ready = 1;
    probe.Sky = Weather::Stormy;
    probe.Near = -1.25;
    probe.Far = 1e300;
    probe.Open = true;
    probe.Shut = false;
    probe.Corners[0] = {1, 2};
    probe.Corners[1] = {3, -0.0f};
    probe.Centre = {5.5f, 6.5f};
    for (int32_t k = 0; k < 3; ++k) {
        probe.Items[k].Index = 10 + k;
        probe.Items[k].Hit = k == 2 ? 5 : k;
        probe.Items[k].At = {static_cast<float>(k) / 3, -static_cast<float>(k)};
        probe.Items[k].Marks[0] = 1;
        probe.Items[k].Marks[1] = k % 2;
    }
    return probe;
}

TEST(RecordsReader, ReadsFieldsThatTradedPlacesEachWhereItNowIs) {
    static_assert(offsetof(Probe<false>, Count) != offsetof(Probe<true>, Count));
    const Probe<false> forward = Filled<false>();
    const Probe<true> swapped = Filled<true>();
    EXPECT_EQ(Misread(forward), "");
    EXPECT_EQ(Misread(swapped), "");
    EXPECT_EQ(PageReading(forward), PageReading(swapped));
    EXPECT_NE(PageReading(forward).find(".Items[1].Hit=true"), std::string::npos);
    EXPECT_EQ(PageReading(forward).find(".Items[2]"), std::string::npos) << "past the count";
}

// A fault in a record, made through its members, and what the reader says of it.
struct RecordFault {
    const char* What;
    void (*Spoil)(Probe<true>&);
    const char* Said;
};

const RecordFault RecordFaults[] = {
    {"a count past the room", [](Probe<true>& p) { p.Count = 4; },
     "Probe.Items: Count says 4, of room for 3"},
    {"a negative count", [](Probe<true>& p) { p.Count = -1; },
     "Probe.Items: Count says -1, of room for 3"},
    {"a flag neither 0 nor 1", [](Probe<true>& p) { p.Items[1].Hit = 2; },
     "Probe.Items[1].Hit: holds 2, neither 0 nor 1"},
    {"a flag of an array in an array", [](Probe<true>& p) { p.Items[1].Marks[1] = 3; },
     "Probe.Items[1].Marks[1]: holds 3, neither 0 nor 1"},
    {"a bool's byte neither 0 nor 1",
     [](Probe<true>& p) {
         const unsigned char two = 2;
         std::memcpy(&p.Open, &two, 1);
     },
     "Probe.Open: holds 2, neither 0 nor 1"},
    {"an enumeration's unknown number", [](Probe<true>& p) { p.Sky = static_cast<Weather>(3); },
     "Probe.Sky: holds 3, no value of its type"},
};

TEST(RecordsReader, RefusesARecordThatHoldsWhatItsTypeCannot) {
    for (const RecordFault& fault : RecordFaults) {
        Probe<true> probe = Filled<true>();
        fault.Spoil(probe);
        EXPECT_EQ(PageReading(probe), fault.Said) << fault.What;
    }
}

// A description spoilt in its JSON, in one field's part, and what the reader says of it.
struct DescriptionFault {
    const char* What;
    const char* Field;
    const char* Part; // as the program writes it
    const char* Spoilt;
    const char* Said;
};

const DescriptionFault DescriptionFaults[] = {
    {"a type the page does not read", "Ratio", R"("type":"float32")", R"("type":"float16")",
     R"(Probe.Ratio: the page reads no field of type "float16")"},
    {"a size the page does not read", "Ratio", R"("type":"float32","size":4)",
     R"("type":"float32","size":8)", "Probe.Ratio: float32 of 8 bytes, where the page reads 4"},
    {"a field past the record's end", "Count", R"("offset":)", R"("offset":100000,"was":)",
     "Probe.Count: past the record's end"},
    {"a count that is not a field of the record", "Items", R"("countedBy":"Count")",
     R"("countedBy":"Counts")", R"(Probe.Items: counted by "Counts", no int32 of its record)"},
};

TEST(RecordsReader, RefusesADescriptionItCannotFollow) {
    const Probe<true> probe = Filled<true>();
    const std::string json = Records::JsonOf<Probe<true>>.Chars.data();
    for (const DescriptionFault& fault : DescriptionFaults) {
        const std::size_t field = json.find(std::string(R"({"name":")") + fault.Field + '"');
        const std::size_t at = json.find(fault.Part, field);
        ASSERT_NE(at, std::string::npos) << fault.What << ": " << json;
        std::string spoilt = json;
        spoilt.replace(at, std::strlen(fault.Part), fault.Spoilt);
        EXPECT_EQ(PageReading(probe, spoilt.c_str()), fault.Said) << fault.What;
    }
}

// The five programs' records from their scenes' frames, as the pages read them.
class ProgramRecords : public testing::Test {
  protected:
    void SetUp() override { FakeHost::Reset(5); }
};

TEST_F(ProgramRecords, EachIsReadAsItsMembersHoldIt) {
    Gridclash::CreateShapes(99);
    Ringclash::CreateShapes(99);
    Tiltclash::CreateShapes(99);
    int32_t near[3] = {};
    for (int32_t y = 40; y < 480; y += 100) {
        for (int32_t x = 40; x < 640; x += 100) {
            Host::MousePos = {x, y};
            Gridclash::UpdateShapes();
            Ringclash::UpdateShapes();
            Tiltclash::UpdateShapes();
            const auto grid = Gridclash::ExplainFrame(Gridclash::Shapes);
            const auto ring = Ringclash::ExplainFrame(Ringclash::Shapes);
            const auto tilt = Tiltclash::ExplainFrame(Tiltclash::Shapes);
            ASSERT_EQ(Misread(grid), "") << x << ", " << y;
            ASSERT_EQ(Misread(ring), "") << x << ", " << y;
            ASSERT_EQ(Misread(tilt), "") << x << ", " << y;
            near[0] += grid.NearCount;
            near[1] += ring.NearCount;
            near[2] += tilt.NearCount;
        }
    }
    EXPECT_GT(near[0] * near[1] * near[2], 0) << "every program showed near shapes";
    Gridclash::FreeShapes();
    Ringclash::FreeShapes();
    Tiltclash::FreeShapes();

    const FrameCamera::Camera camera = TestCamera::Spatial(35);
    Orbclash::CreateShapes(70);
    int32_t framesRead = 0;
    for (int frame = 0; frame < 600 && framesRead < 3; ++frame) {
        std::vector<Orbclash::SphereItem> before = Orbclash::Shapes;
        Orbclash::UpdateShapes();
        const auto orb = Orbclash::ExplainFrame(before, Orbclash::Shapes, camera);
        if (orb.Shown > 0 && frame % 50 == 0) {
            ASSERT_EQ(Misread(orb), "") << frame;
            ++framesRead;
        }
    }
    EXPECT_EQ(framesRead, 3) << "frames with pushed pairs";
    Orbclash::FreeShapes();

    Crateclash::CreateShapes(30);
    for (const int32_t picked : {0, 17}) {
        const auto crate = Crateclash::ExplainFrame(Crateclash::Shapes, picked, camera);
        EXPECT_EQ(Misread(crate), "") << picked;
    }
    Crateclash::FreeShapes();
}

} // namespace
