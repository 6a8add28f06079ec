// The records that the layers over the browser's pages read, described for the pages: each
// field's name, offset, type and count, made from the record's own members and checked against
// the record as it compiles, so that a page reads every field where this build put it
// (site/records.js builds its readers from the description; no page restates a layout).
//
// A record or an enumeration T is described once, beside it, by a specialization of Described:
//
//     template <> struct Records::Described<Col2D::Circle> {
//         using R = Col2D::Circle;
//         static constexpr std::string_view Name = "Col2D::Circle";
//         static constexpr std::tuple Fields = {
//             Field("Centre", &R::Centre, offsetof(R, Centre)),
//             Field("Radius", &R::Radius, offsetof(R, Radius)),
//         };
//     };
//
// in any order of the fields; an enumeration has Values instead of Fields. A description that
// a check below refuses stops the build at a call of one of the functions in Fault, which names
// what is wrong.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Records {

// Specialized for each described record (Name and Fields) or enumeration (Name and Values).
template <typename T> struct Described;

// One field as its record's description gives it, typed by the record R and the member's type M.
template <typename R, typename M> struct Member {
    std::string_view Name;
    M R::*Pointer;
    std::size_t Offset; // offsetof(R, the member)
    bool IsFlag;        // an int32_t that holds 0 or 1, read as false or true
    // For an array, the field of R that says how many of its elements are in use; empty when
    // all are.
    std::string_view CountedBy;
};

// A field read as it is: an int32_t, a float, a double, a bool, an enumeration on int32_t, a
// described record, or a fixed array of one of those.
template <typename R, typename M>
constexpr Member<R, M> Field(std::string_view name, M R::*pointer, std::size_t offset) {
    return {name, pointer, offset, false, {}};
}

// An int32_t that holds 0 or 1, read as false or true (or an array of them).
template <typename R, typename M>
constexpr Member<R, M> Flag(std::string_view name, M R::*pointer, std::size_t offset) {
    static_assert(std::is_same_v<std::remove_extent_t<M>, int32_t>, "a flag is an int32_t");
    return {name, pointer, offset, true, {}};
}

// A fixed array of which only the first elements are in use, as many as the int32_t field
// countedBy of the same record says.
template <typename R, typename M>
constexpr Member<R, M> Counted(std::string_view name, M R::*pointer, std::size_t offset,
                               std::string_view countedBy) {
    static_assert(std::rank_v<M> == 1, "only an array is counted");
    return {name, pointer, offset, false, countedBy};
}

// One value of an enumeration, as its description gives it.
struct EnumValue {
    std::string_view Name;
    int32_t Number;
};

template <typename E> constexpr EnumValue Value(std::string_view name, E value) {
    static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>, "an enumeration on int32_t");
    return {name, static_cast<int32_t>(value)};
}

// The description without the types, as the page gets it.

// What one element of a field holds.
enum class Kind : int32_t {
    Int32,
    Flag, // an int32_t 0 or 1
    Float32,
    Float64,
    Bool,
    Enum,   // an enumeration on int32_t
    Record, // a described record
};

struct RecordLayout;

struct FieldLayout {
    std::string_view Name;
    std::size_t Offset;
    Kind Holds;
    std::size_t Size;  // of one element, in bytes
    std::size_t Align; // of one element
    std::size_t Count; // an array's elements; 0 for a lone value
    std::string_view CountedBy;
    const RecordLayout* Nested;        // what a Record field holds
    std::span<const EnumValue> Values; // what an Enum field can hold
};

struct RecordLayout {
    std::string_view Name;
    std::size_t Size;
    std::size_t Align;
    std::span<const FieldLayout> Fields;
};

// What a description can get wrong. None is defined: a check calls one only where a description
// is wrong, which stops the compiler there with its name.
namespace Fault {
void NameIsNotAnIdentifier();
void TwoFieldsHaveOneName();
void FieldLiesOutsideTheRecord();
void FieldIsMisaligned();
void FieldsOverlap();
// More than the C layout's padding lies before a field or after the last: a field is missing.
void BytesAreDescribedByNoField();
void CountedByNoInt32FieldOfTheRecord();
void TwoValuesHaveOneNameOrNumber();
} // namespace Fault

// The checked description of record R; LayoutOf<R> below.
template <typename R> struct Checked;

namespace Check {

// Names are written into the page's JSON as they are: letters, digits, '_' and "::".
constexpr void Name(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) {
        Fault::NameIsNotAnIdentifier();
    }
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != ':') {
            Fault::NameIsNotAnIdentifier();
        }
    }
}

constexpr std::size_t AlignUp(std::size_t offset, std::size_t align) {
    return (offset + align - 1) / align * align;
}

constexpr std::size_t Extent(const FieldLayout& field) {
    return field.Size * (field.Count == 0 ? 1 : field.Count);
}

// Every byte of the record of size and align is a field's or the C layout's padding: the fields,
// by offset, each where the previous one ends or at the next multiple of its alignment, none
// overlapping, and the record's end the multiple of its alignment after the last.
template <std::size_t N>
constexpr void Tiling(const std::array<FieldLayout, N>& fields, std::size_t size,
                      std::size_t align) {
    std::array<const FieldLayout*, N> byOffset{};
    for (std::size_t k = 0; k < N; ++k) {
        std::size_t at = k;
        for (; at > 0 && byOffset[at - 1]->Offset > fields[k].Offset; --at) {
            byOffset[at] = byOffset[at - 1];
        }
        byOffset[at] = &fields[k];
    }
    std::size_t end = 0;
    for (const FieldLayout* field : byOffset) {
        if (field->Offset + Extent(*field) > size) {
            Fault::FieldLiesOutsideTheRecord();
        }
        if (field->Offset % field->Align != 0) {
            Fault::FieldIsMisaligned();
        }
        if (field->Offset < end) {
            Fault::FieldsOverlap();
        }
        if (AlignUp(end, field->Align) != field->Offset) {
            Fault::BytesAreDescribedByNoField();
        }
        end = field->Offset + Extent(*field);
    }
    if (AlignUp(end, align) != size) {
        Fault::BytesAreDescribedByNoField();
    }
}

template <std::size_t N> constexpr void Names(const std::array<FieldLayout, N>& fields) {
    for (std::size_t k = 0; k < N; ++k) {
        Name(fields[k].Name);
        for (std::size_t j = 0; j < k; ++j) {
            if (fields[j].Name == fields[k].Name) {
                Fault::TwoFieldsHaveOneName();
            }
        }
    }
}

// Each counted array names a lone int32_t field of the same record.
template <std::size_t N> constexpr void Counts(const std::array<FieldLayout, N>& fields) {
    for (const FieldLayout& field : fields) {
        if (field.CountedBy.empty()) {
            continue;
        }
        bool found = false;
        for (const FieldLayout& count : fields) {
            found = found || (count.Name == field.CountedBy && count.Holds == Kind::Int32 &&
                              count.Count == 0);
        }
        if (!found) {
            Fault::CountedByNoInt32FieldOfTheRecord();
        }
    }
}

template <std::size_t N> constexpr void Values(const std::array<EnumValue, N>& values) {
    for (std::size_t k = 0; k < N; ++k) {
        Name(values[k].Name);
        for (std::size_t j = 0; j < k; ++j) {
            if (values[j].Name == values[k].Name || values[j].Number == values[k].Number) {
                Fault::TwoValuesHaveOneNameOrNumber();
            }
        }
    }
}

} // namespace Check

// The values of enumeration E, checked.
template <typename E> struct CheckedValues {
    static constexpr auto Values = [] {
        Check::Name(Described<E>::Name);
        Check::Values(Described<E>::Values);
        return Described<E>::Values;
    }();
};

template <typename Element> constexpr Kind KindOf(bool isFlag) {
    if constexpr (std::is_same_v<Element, int32_t>) {
        return isFlag ? Kind::Flag : Kind::Int32;
    } else if constexpr (std::is_same_v<Element, float>) {
        return Kind::Float32;
    } else if constexpr (std::is_same_v<Element, double>) {
        return Kind::Float64;
    } else if constexpr (std::is_same_v<Element, bool>) {
        return Kind::Bool;
    } else if constexpr (std::is_enum_v<Element>) {
        static_assert(std::is_same_v<std::underlying_type_t<Element>, int32_t>,
                      "a page reads an enumeration on int32_t");
        return Kind::Enum;
    } else {
        static_assert(std::is_class_v<Element>, "a type that no page reads");
        return Kind::Record;
    }
}

// A field's description without its types.
template <typename R, typename M> constexpr FieldLayout LayoutOfField(const Member<R, M>& member) {
    static_assert(std::rank_v<M> <= 1, "an array of arrays: describe a row as a record");
    using Element = std::remove_extent_t<M>;
    FieldLayout field{member.Name,      member.Offset,    KindOf<Element>(member.IsFlag),
                      sizeof(Element),  alignof(Element), std::extent_v<M>,
                      member.CountedBy, nullptr,          {}};
    if constexpr (std::is_enum_v<Element>) {
        field.Values = CheckedValues<Element>::Values;
    } else if constexpr (std::is_class_v<Element>) {
        field.Nested = &Checked<Element>::Layout;
    }
    return field;
}

template <typename R> struct Checked {
    static constexpr auto Fields = [] {
        const auto fields = std::apply(
            [](const auto&... member) {
                return std::array<FieldLayout, sizeof...(member)>{LayoutOfField(member)...};
            },
            Described<R>::Fields);
        Check::Name(Described<R>::Name);
        Check::Names(fields);
        Check::Tiling(fields, sizeof(R), alignof(R));
        Check::Counts(fields);
        return fields;
    }();
    static constexpr RecordLayout Layout = {Described<R>::Name, sizeof(R), alignof(R), Fields};
};

// The description of record R and of every record it holds, checked.
template <typename R> constexpr const RecordLayout& LayoutOf = Checked<R>::Layout;

// The description as the page reads it, in JSON: a record is
//     {"name": ..., "size": bytes, "fields": [field, ...]}
// and a field
//     {"name": ..., "offset": bytes, "type": "int32", "flag", "float32", "float64", "bool",
//      "enum" or "record", "size": an element's bytes, "count": an array's elements,
//      "countedBy": ..., "record": the record it holds, "values": {name: number, ...}}
// where count and countedBy are there for an array only, record and values for their type only.
template <typename Sink> constexpr void WriteJson(Sink& out, const RecordLayout& record);

namespace Json {

constexpr std::string_view TypeName(Kind kind) {
    constexpr std::array<std::string_view, 7> Names = {"int32", "flag", "float32", "float64",
                                                       "bool",  "enum", "record"};
    return Names[static_cast<std::size_t>(kind)];
}

template <typename Sink> constexpr void Number(Sink& out, int64_t value) {
    if (value < 0) {
        out.Put("-");
        value = -value;
    }
    std::array<char, 20> digits{};
    std::size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0) {
        out.Put(std::string_view(&digits[--n], 1));
    }
}

template <typename Sink> constexpr void Text(Sink& out, std::string_view text) {
    out.Put("\"");
    out.Put(text); // a checked name: nothing in it needs escaping
    out.Put("\"");
}

template <typename Sink> constexpr void WriteField(Sink& out, const FieldLayout& field) {
    out.Put("{\"name\":");
    Text(out, field.Name);
    out.Put(",\"offset\":");
    Number(out, static_cast<int64_t>(field.Offset));
    out.Put(",\"type\":");
    Text(out, TypeName(field.Holds));
    out.Put(",\"size\":");
    Number(out, static_cast<int64_t>(field.Size));
    if (field.Count > 0) {
        out.Put(",\"count\":");
        Number(out, static_cast<int64_t>(field.Count));
    }
    if (!field.CountedBy.empty()) {
        out.Put(",\"countedBy\":");
        Text(out, field.CountedBy);
    }
    if (field.Nested != nullptr) {
        out.Put(",\"record\":");
        WriteJson(out, *field.Nested);
    }
    if (field.Holds == Kind::Enum) {
        out.Put(",\"values\":{");
        for (std::size_t k = 0; k < field.Values.size(); ++k) {
            out.Put(k == 0 ? "" : ",");
            Text(out, field.Values[k].Name);
            out.Put(":");
            Number(out, field.Values[k].Number);
        }
        out.Put("}");
    }
    out.Put("}");
}

// Counts the characters, for the text's room.
struct Counter {
    std::size_t Length = 0;
    constexpr void Put(std::string_view text) { Length += text.size(); }
};

// The characters and a closing NUL, for the page to find the end.
template <std::size_t Length> struct Characters {
    std::array<char, Length + 1> Chars{};
    std::size_t Written = 0;
    constexpr void Put(std::string_view text) {
        for (const char c : text) {
            Chars[Written++] = c;
        }
    }
};

template <typename R>
constexpr std::size_t LengthOf = [] {
    Counter counter;
    WriteJson(counter, LayoutOf<R>);
    return counter.Length;
}();

} // namespace Json

template <typename Sink> constexpr void WriteJson(Sink& out, const RecordLayout& record) {
    out.Put("{\"name\":");
    Json::Text(out, record.Name);
    out.Put(",\"size\":");
    Json::Number(out, static_cast<int64_t>(record.Size));
    out.Put(",\"fields\":[");
    for (std::size_t k = 0; k < record.Fields.size(); ++k) {
        out.Put(k == 0 ? "" : ",");
        Json::WriteField(out, record.Fields[k]);
    }
    out.Put("]}");
}

// The JSON of LayoutOf<R>, made as the program compiles, ending in a NUL.
template <typename R>
constexpr Json::Characters<Json::LengthOf<R>> JsonOf = [] {
    Json::Characters<Json::LengthOf<R>> text;
    WriteJson(text, LayoutOf<R>);
    return text;
}();

} // namespace Records
