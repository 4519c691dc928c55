#pragma once

#include <QString>

// An entry of a list that carries a name, an id, a value and a flag word.
class CNamedListItem
{
public:
    CNamedListItem(int flag, const QString &name, int id, double value)
        : m_name(name), m_id(id), m_value(value), m_flag(flag) {}
    virtual ~CNamedListItem() = default;

    virtual QString GetName() const { return m_name; }
    virtual int GetId() const { return m_id; }
    virtual double GetValue() const { return m_value; }
    virtual int IsFlagSet() const { return m_flag; }
    virtual void SetName(const QString &name) { m_name = name; }
    virtual void SetFlag(int flag) { m_flag = flag; }
    virtual void SetId(int id) { m_id = id; }
    virtual void SetValue(double value) { m_value = value; }

private:
    QString m_name;
    int m_id;
    double m_value;
    int m_flag;
};
