// Reading ink and canvas out of a window picture.
#include "frame.h"

bool Frame::Ink(int x, int y) const
{
    const unsigned char* p = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
    return p[0] <= 8 && p[1] <= 8 && p[2] <= 8;
}

bool Frame::Canvas(int x, int y) const
{
    const unsigned char* p = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
    return p[0] >= 247 && p[1] >= 247 && p[2] >= 247;
}

int Frame::InkCount() const
{
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            n += Ink(x, y) ? 1 : 0;
    return n;
}

std::vector<int> Frame::InkColumnsInRow(int y) const
{
    std::vector<int> xs;
    for (int x = 0; x < width; ++x)
        if (Ink(x, y))
            xs.push_back(x);
    return xs;
}

std::vector<int> Frame::InkRowsInColumn(int x) const
{
    std::vector<int> ys;
    for (int y = 0; y < height; ++y)
        if (Ink(x, y))
            ys.push_back(y);
    return ys;
}

bool Frame::operator==(const Frame& other) const
{
    return width == other.width && height == other.height && rgb == other.rgb;
}

void PrintTo(const Frame& f, std::ostream* os)
{
    *os << f.width << "x" << f.height << " frame with " << f.InkCount() << " ink pixels";
}

std::vector<int> Span(int first, int end)
{
    std::vector<int> v;
    for (int i = first; i < end; ++i)
        v.push_back(i);
    return v;
}

std::vector<int> VerticalInk(const Frame& f, int x)
{
    std::vector<int> left = f.InkRowsInColumn(x - 1);
    return left.empty() ? f.InkRowsInColumn(x) : left;
}

int Thickness(const Frame& f, int x, int y)
{
    std::vector<int> rows;
    for (int r : f.InkRowsInColumn(x))
        if (r > y - 10 && r < y + 10)
            rows.push_back(r);
    if (rows.empty() || rows.back() - rows.front() + 1 != static_cast<int>(rows.size()) ||
        y < rows.front() || y > rows.back())
        return -1;
    return static_cast<int>(rows.size());
}

std::vector<int> Dashed(int x0, int x1)
{
    std::vector<int> xs;
    for (int x = x0; x < x1; ++x)
        if ((x - x0) % 16 >= 4 && (x - x0) % 16 < 10)
            xs.push_back(x);
    return xs;
}
