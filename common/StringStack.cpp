/*
 * Numbers enter the queue as C-locale text through KNum, and every pop goes through Pop, so an
 * empty queue raises the same error whatever type is taken.
 */
#include "common/StringStack.h"

#include "common/KelvoError.h"
#include "common/Numbers.h"

void CStringStack::AppendInt(int value)
{
    append(KNum::Format("%d", value));
}

void CStringStack::PushFrontInt(int value)
{
    prepend(KNum::Format("%d", value));
}

int CStringStack::PopInt()
{
    return KNum::Atoi(Pop());
}

void CStringStack::AppendDouble(double value)
{
    append(KNum::Format("%f", value));
}

void CStringStack::PushFrontDouble(double value)
{
    prepend(KNum::Format("%f", value));
}

double CStringStack::PopDouble()
{
    return KNum::Atof(Pop());
}

void CStringStack::PushFront(const QString &text)
{
    prepend(text);
}

QString CStringStack::Pop()
{
    if (isEmpty())
        throw CKelvoError(QStringLiteral("Empty Stack!"));
    return takeFirst();
}

void CSortedStringStack::InsertSorted(const QString &text)
{
    const QString key = SortKey(text);
    qsizetype i = 0;
    for (; i < size(); ++i) {
        // Only a strictly greater key stops the scan, so an equal text goes after its twin:
        // inserting "b" into a, b, c gives a, b, b, c.
        if (QString::compare(SortKey(at(i)), key, Qt::CaseSensitive) > 0)
            break;
    }
    insert(i, text);
}
