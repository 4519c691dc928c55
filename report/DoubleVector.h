#pragma once

#include <QList>

// A list of doubles with its largest element and its sum.
class CDoubleVector : public QList<double>
{
public:
    using QList<double>::QList;

    // The largest element; 0 for an empty list.
    double GetLargest() const
    {
        if (isEmpty())
            return 0.0;
        double largest = first();
        for (double v : *this)
            largest = v > largest ? v : largest;
        return largest;
    }

    double GetSum() const
    {
        double sum = 0.0;
        for (double v : *this)
            sum += v;
        return sum;
    }
};
