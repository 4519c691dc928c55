#pragma once

// An integer range whose end may be open: an end of -1 means no end is set. Pages, rows and
// progress bars use it.
class CRange
{
public:
    CRange() = default;
    CRange(int start, int end) : m_start(start), m_end(end) {}

    int GetStart() const { return m_start; }
    int GetEnd() const { return m_end; }
    void SetStart(int start) { m_start = start; }
    void SetEnd(int end) { m_end = end; }

    bool IsOpen() const { return m_end == -1; }

    // start <= value <= end; with an open end no value of 0 or more is contained.
    bool Contains(int value) const { return m_start <= value && value <= m_end; }
    // False while the end is open.
    bool IsAboveEnd(int value) const { return m_end != -1 && value > m_end; }
    // False while the start is -1.
    bool IsBelowStart(int value) const { return m_start != -1 && value < m_start; }

    bool operator==(const CRange &other) const = default;

private:
    int m_start = 0;
    int m_end = -1;
};
