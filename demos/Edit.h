// Edit on a program's page: each shape's figures (the values its scene builds it from), read
// and written by the page, and the shape rebuilt from them as the scene builds it. Each
// program's <Title>Edit.h says its figures and how its scene draws and builds them;
// <Title>EditLayer.cpp hands them to demos/EditLayer.cpp, which the page (site/edit.js) calls.
// Built into the browser's programs only; the desktop programs stay as they are.
#pragma once

#include "demos/Records.h"
#include "host/Host.h"
#include "host/Platform.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace Edit {

// What a scene can hold of one figure, both ends included.
struct Bounds {
    float Least;
    float Most;
};

// As far off the picture as a link's cursor may go; a size from nothing to as far.
constexpr float MostReach = 10000;
constexpr Bounds Place = {-MostReach, MostReach};
constexpr Bounds Size = {0, MostReach};
constexpr Bounds Turn = {-MostReach, MostReach};

// The figures of a record F, all 32-bit floats, in the order they lie in memory.
template <typename F> constexpr std::size_t FigureCount = sizeof(F) / sizeof(float);

// Index of the first figure outside its bounds (NaN is outside any), or -1.
template <typename F>
int32_t FirstRefused(const F& figures, const std::array<Bounds, FigureCount<F>>& bounds) {
    static_assert(std::is_trivially_copyable_v<F> && sizeof(F) % sizeof(float) == 0);
    std::array<float, FigureCount<F>> values{};
    std::memcpy(values.data(), &figures, sizeof(F));
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!(values[k] >= bounds[k].Least && values[k] <= bounds[k].Most)) {
            return static_cast<int32_t>(k);
        }
    }
    return -1;
}

// A scene as Edit sees it: its items, the figures of one, and how its scene makes them.
template <typename Item, typename F> struct Editing {
    std::vector<Item>& Shapes;
    // The figures CreateShapes draws for one item, drawn from the generator in its order.
    F (*Drawn)();
    // The item's shape rebuilt from its figures, as the scene builds it.
    void (*Build)(Item& item, const F& figures);
    // The cursor item's figures as the frame built it, at cursor and clockMs; null where no
    // item follows the cursor.
    F (*OfCursor)(const Item& cursor, Host::Point cursorAt, int32_t clockMs);
    std::array<Bounds, FigureCount<F>> Bounded;
    // Whether the item covers the point (x, y), in the window's pixels; null where Pick says.
    bool (*Covers)(const Item& item, float x, float y);
    // The cursor item's figure that follows the cursor, and those each frame builds anew.
    const char* Follows;
    const char* Rebuilt;
    // A spatial scene's: the shapes start-up asks for, and where the figures are where each
    // shape starts, the scene's step of every frame (its UpdateShapes), run again from the start.
    int32_t SpatialCount = 0;
    void (*Step)() = nullptr;
    // The item shown at (x, y), or -1, where Covers cannot say; and the figures of the item
    // dragged from (x0, y0) to (x1, y1), false where it cannot be dragged so.
    int32_t (*Pick)(float x, float y) = nullptr;
    bool (*Drag)(F& figures, const Item& now, float x0, float y0, float x1, float y1) = nullptr;
};

// Whether the two items' shapes, all 32-bit floats, are the same bit for bit.
template <typename Item> bool SameShape(const Item& a, const Item& b) {
    std::array<uint32_t, sizeof(a.Shape) / sizeof(uint32_t)> first{};
    std::array<uint32_t, sizeof(b.Shape) / sizeof(uint32_t)> second{};
    std::memcpy(first.data(), &a.Shape, sizeof(a.Shape));
    std::memcpy(second.data(), &b.Shape, sizeof(b.Shape));
    return first == second;
}

// What demos/EditLayer.cpp calls, made from a program's Editing.
struct Program {
    const char* Records; // the figures' description, JSON that ends in a NUL
    void* Figures;       // the one record of figures the page reads and writes
    const char* Follows;
    const char* Rebuilt;
    int32_t SpatialCount;
    int32_t (*Begin)(uint64_t seed, int32_t framesRun);
    void (*Read)(int32_t index, int32_t clockMs);
    int32_t (*Refused)();
    float (*Bound)(int32_t figure, bool most);
    bool (*Write)(int32_t index, int32_t framesRun);
    int32_t (*Pick)(float x, float y);
    bool (*Drag)(int32_t index, float x0, float y0, float x1, float y1);
};

// The program's own, from its <Title>EditLayer.cpp.
extern const Program Shown;

template <auto& Scene> struct Made {
    using Item = std::remove_reference_t<decltype(Scene.Shapes[0])>;
    using F = decltype(Scene.Drawn());
    static inline F Figures{};
    static inline std::vector<F> Kept;

    // Every item rebuilt from its kept figures, and the frames run again from there.
    static void Replay(int32_t framesRun) {
        for (std::size_t i = 0; i < Kept.size(); ++i) {
            Scene.Build(Scene.Shapes[i], Kept[i]);
        }
        for (int32_t frame = 0; frame < framesRun; ++frame) {
            Scene.Step();
        }
    }

    // The figures of every item, drawn again from seed as start-up and CreateShapes drew them
    // (start-up draws a planar scene's count first); the count of items, or 0 where they do
    // not give the scene's own shapes: a planar scene's as they are (it draws nothing after
    // CreateShapes), a stepped scene's after framesRun steps from them.
    static int32_t Begin(uint64_t seed, int32_t framesRun) {
        Host::SeedRandom(seed);
        if (Scene.SpatialCount == 0) {
            Host::RandomInt(1);
        }
        const std::size_t count = Scene.Shapes.size();
        Kept.assign(count, F{});
        for (F& figures : Kept) {
            figures = Scene.Drawn();
        }
        const std::vector<Item> now = Scene.Shapes;
        if (Scene.Step != nullptr) {
            Replay(framesRun);
        }
        for (std::size_t i = 0; i < count; ++i) {
            Item rebuilt = now[i];
            if (Scene.Step == nullptr) {
                Scene.Build(rebuilt, Kept[i]);
            } else {
                rebuilt = Scene.Shapes[i];
            }
            const bool cursor = Scene.OfCursor != nullptr && i + 1 == count;
            if (!cursor && !SameShape(rebuilt, now[i])) {
                Scene.Shapes = now;
                Kept.clear();
                return 0;
            }
        }
        return static_cast<int32_t>(count);
    }
    static bool Known(int32_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < Kept.size();
    }
    static void Read(int32_t index, int32_t clockMs) {
        if (!Known(index)) {
            return;
        }
        const bool cursor =
            Scene.OfCursor != nullptr && static_cast<std::size_t>(index) + 1 == Kept.size();
        Figures =
            cursor ? Scene.OfCursor(Scene.Shapes[index], Host::MousePos, clockMs) : Kept[index];
    }
    static int32_t Refused() { return FirstRefused(Figures, Scene.Bounded); }
    static float Bound(int32_t figure, bool most) {
        if (figure < 0 || static_cast<std::size_t>(figure) >= Scene.Bounded.size()) {
            return 0;
        }
        const Bounds bounds = Scene.Bounded[static_cast<std::size_t>(figure)];
        return most ? bounds.Most : bounds.Least;
    }
    static bool Write(int32_t index, int32_t framesRun) {
        if (!Known(index) || Refused() >= 0) {
            return false;
        }
        Kept[index] = Figures;
        if (Scene.Step != nullptr) {
            Replay(framesRun);
        } else {
            Scene.Build(Scene.Shapes[index], Figures);
        }
        return true;
    }
    // The topmost item over the point, as the scene draws later items over earlier ones.
    static int32_t Pick(float x, float y) {
        if (Scene.Pick != nullptr) {
            return Scene.Pick(x, y);
        }
        for (auto i = static_cast<int32_t>(Scene.Shapes.size()) - 1; i >= 0; --i) {
            if (Scene.Covers(Scene.Shapes[i], x, y)) {
                return i;
            }
        }
        return -1;
    }
    // The record's figures dragged as the scene drags them, where it says how.
    static bool Drag(int32_t index, float x0, float y0, float x1, float y1) {
        if (Scene.Drag == nullptr || !Known(index)) {
            return false;
        }
        return Scene.Drag(Figures, Scene.Shapes[index], x0, y0, x1, y1);
    }
    static constexpr Program Shown = {Records::JsonOf<F>.Chars.data(),
                                      &Figures,
                                      Scene.Follows,
                                      Scene.Rebuilt,
                                      Scene.SpatialCount,
                                      Begin,
                                      Read,
                                      Refused,
                                      Bound,
                                      Write,
                                      Pick,
                                      Drag};
};

} // namespace Edit
