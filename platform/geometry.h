#pragma once
// Points and rectangles in pixels: screen coordinates, or a window's client coordinates.

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Left and top edges included, right and bottom edges excluded.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

constexpr int RectWidth(const Rect& r) {
    return r.right - r.left;
}
constexpr int RectHeight(const Rect& r) {
    return r.bottom - r.top;
}

// True when p lies in r, left and top edges included, right and bottom excluded.
constexpr bool PtInRect(const Rect& r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
