// Walks a described record (demos/Records.h) through its description's member pointers, not its
// offsets: what the record itself holds, for the tests to hold the description and the page's
// reader to it.
#pragma once

#include "demos/Records.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace DescribedMembers {

// A value as the tests compare it with the page's reading: a number by the bits of its double
// (NaN as NaN), a bool or a flag as true or false, an enumeration by its value's name.
template <typename Value> std::string Text(const Value& value, bool isFlag) {
    if constexpr (std::is_enum_v<Value>) {
        for (const Records::EnumValue& known : Records::Described<Value>::Values) {
            if (known.Number == static_cast<int32_t>(value)) {
                return std::string(known.Name);
            }
        }
        return "no value " + std::to_string(static_cast<int32_t>(value));
    } else if constexpr (std::is_same_v<Value, bool>) {
        return value ? "true" : "false";
    } else {
        if (isFlag && (value == 0 || value == 1)) {
            return value == 1 ? "true" : "false";
        }
        const auto number = static_cast<double>(value);
        if (std::isnan(number)) {
            return "NaN";
        }
        uint64_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        std::string hex;
        do {
            hex.insert(hex.begin(), "0123456789abcdef"[bits % 16]);
            bits /= 16;
        } while (bits > 0);
        return hex;
    }
}

// The int32_t field of R named name, as record holds it.
template <typename R> int32_t CountOf(const R& record, std::string_view name) {
    int32_t count = -1;
    std::apply(
        [&](const auto&... member) {
            const auto take = [&](const auto& field) {
                using M = std::remove_cvref_t<decltype(record.*field.Pointer)>;
                if constexpr (std::is_same_v<M, int32_t>) {
                    if (field.Name == name) {
                        count = record.*field.Pointer;
                    }
                }
            };
            (take(member), ...);
        },
        Records::Described<R>::Fields);
    return count;
}

template <typename R>
void Walk(const R& record, const std::string& path, std::vector<std::string>& lines);

template <typename Value>
void WalkValue(const Value& value, const std::string& path, bool isFlag,
               std::vector<std::string>& lines) {
    if constexpr (std::is_class_v<Value>) {
        Walk(value, path, lines);
    } else {
        lines.push_back(path + "=" + Text(value, isFlag));
    }
}

template <typename R, typename M>
void WalkMember(const R& record, const Records::Member<R, M>& member, const std::string& path,
                std::vector<std::string>& lines) {
    const std::string at = path + "." + std::string(member.Name);
    if constexpr (std::is_array_v<M>) {
        auto count = static_cast<int32_t>(std::extent_v<M>);
        if (!member.CountedBy.empty()) {
            count = CountOf(record, member.CountedBy);
        }
        for (int32_t k = 0; k < count; ++k) {
            WalkValue((record.*member.Pointer)[k], at + "[" + std::to_string(k) + "]",
                      member.IsFlag, lines);
        }
    } else {
        WalkValue(record.*member.Pointer, at, member.IsFlag, lines);
    }
}

// Every value that record holds, one line "path=value" each, in the description's order: a
// nested field's path is ".Near[2].Test.Collide", and an array counted by a field holds as many
// as that field says.
template <typename R>
void Walk(const R& record, const std::string& path, std::vector<std::string>& lines) {
    std::apply([&](const auto&... member) { (WalkMember(record, member, path, lines), ...); },
               Records::Described<R>::Fields);
}

template <typename R> std::vector<std::string> Lines(const R& record) {
    std::vector<std::string> lines;
    Walk(record, "", lines);
    return lines;
}

// Where member lies in a record of type R, in bytes from its start.
template <typename R, typename M> std::size_t OffsetOf(M R::*member) {
    static const R probe{};
    return static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*member)) -
                                    reinterpret_cast<const char*>(&probe));
}

// The fields of R and of every record it holds whose described offset is not where the member
// lies, as paths.
template <typename R> void Misplaced(const std::string& path, std::vector<std::string>& misplaced) {
    std::apply(
        [&](const auto&... member) {
            const auto check = [&](const auto& field) {
                const std::string at = path + "." + std::string(field.Name);
                if (field.Offset != OffsetOf(field.Pointer)) {
                    misplaced.push_back(at);
                }
                using M = std::remove_cvref_t<decltype(std::declval<R>().*field.Pointer)>;
                using Element = std::remove_extent_t<M>;
                if constexpr (std::is_class_v<Element>) {
                    Misplaced<Element>(at, misplaced);
                }
            };
            (check(member), ...);
        },
        Records::Described<R>::Fields);
}

} // namespace DescribedMembers
