/*
 * Turns the position boxes' texts into numbers. Validate then checks that they form 1 to n with no
 * repeats and inverts them into the order list that places the media.
 */
#include "selection/MediaOrder.h"

#include "common/Numbers.h"

uint CMediaOrder::ReadNumber(const QString &text)
{
    uint value = 0;
    for (QChar c : text.trimmed()) {
        if (c < u'0' || c > u'9')
            break;
        const uint digit = uint(c.unicode() - u'0');
        // The value stops at 0xFFFFFFFF instead of wrapping, so a long run of digits still fails
        // Validate as too high.
        if (value > (0xFFFFFFFFu - digit) / 10u)
            return 0xFFFFFFFFu;
        value = value * 10u + digit;
    }
    return value;
}

QString CMediaOrder::Validate(const QList<uint> &numbers, int count, QList<uint> &order)
{
    const int n = int(numbers.size());
    QList<bool> used(n, false);
    for (uint number : numbers) {
        if (number == 0)
            return QStringLiteral("The lowest number you can use is 1");
        if (number > uint(n))
            return KNum::Format("The highest number you can enter is %d", n);
        if (used.at(int(number) - 1))
            return KNum::Format("Each position must be a unique number between 1 and %d", n);
        used[int(number) - 1] = true;
    }
    order.clear();
    for (int p = 0; p < n; ++p)
        order.append(uint(numbers.indexOf(uint(p + 1))));
    for (int k = n; k < count; ++k)
        order.append(uint(k));
    return QString();
}

QList<uint> CMediaOrder::Original(int count)
{
    QList<uint> order;
    for (int k = 0; k < count; ++k)
        order.append(uint(k));
    return order;
}
