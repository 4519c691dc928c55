#pragma once

#include <QString>

// The gender a report is restricted to: 0 total, 1 male, 2 female, with its label and its
// position in the window's gender menu.
class CGenderSelection
{
public:
    int GetGender() const { return m_gender; }
    QString GetLabel() const { return m_label; }
    int GetMenuIndex() const { return m_menuIndex; }
    // Raises "Unknown Gender" for any value but 0, 1 and 2, changing nothing.
    void SetGender(int gender);
    // Raises "Unknown Gender" unless the value is 0, 1 or 2.
    static void CheckGender(int gender);

private:
    int m_gender = 0;
    QString m_label;
    int m_menuIndex = 2;
};
