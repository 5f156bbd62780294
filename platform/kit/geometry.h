#pragma once
// Points, sizes and rectangles in pixels, laid out like the Windows structures (top, left, bottom, right;
// the bottom and right edges are outside the rectangle).

#include <algorithm>

namespace kx::kit {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    static Rect fromSize(int top, int left, int width, int height) {
        return {top, left, top + height, left + width};
    }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    Rect offset(int dx, int dy) const { return {top + dy, left + dx, bottom + dy, right + dx}; }
    Rect intersect(const Rect& o) const {
        return {std::max(top, o.top), std::max(left, o.left), std::min(bottom, o.bottom),
                std::min(right, o.right)};
    }
    Rect unite(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(top, o.top), std::min(left, o.left), std::max(bottom, o.bottom),
                std::max(right, o.right)};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace kx::kit
