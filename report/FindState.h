#pragma once

#include <QString>

// What a search through the grid rows reads and moves on: the search text, the next grid
// position to test and the number of positions to test. The find box implements it; the
// controller keeps a plain one for a window that has none.
class IFindState
{
public:
    virtual ~IFindState() = default;
    virtual QString GetText() const = 0;
    virtual int GetPosition() const = 0;
    virtual void SetCount(int count) = 0;
    virtual int GetCount() const = 0;
    virtual void Advance() = 0;
    // Empty text, position 0, count 0.
    virtual void Reset() = 0;
};

class CFindState : public IFindState
{
public:
    QString GetText() const override { return m_text; }
    // A new text starts the search again from the top.
    void SetText(const QString &text)
    {
        if (text != m_text)
            m_position = 0;
        m_text = text;
    }
    int GetPosition() const override { return m_position; }
    void SetCount(int count) override { m_count = count; }
    int GetCount() const override { return m_count; }
    void Advance() override { ++m_position; }
    void Reset() override
    {
        m_text.clear();
        m_position = 0;
        m_count = 0;
    }

private:
    QString m_text;
    int m_position = 0;
    int m_count = 0;
};
