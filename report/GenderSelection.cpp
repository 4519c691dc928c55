/*
 * Validates a gender code and, when it is valid, stores it with the label and gender-menu position
 * that belong to it.
 */
#include "report/GenderSelection.h"

#include "common/KelvoError.h"

void CGenderSelection::CheckGender(int gender)
{
    if (gender < 0 || gender > 2)
        throw CKelvoError(QStringLiteral("Unknown Gender"));
}

void CGenderSelection::SetGender(int gender)
{
    CheckGender(gender);
    m_gender = gender;
    // Menu positions are male 0, female 1 and total 2; total has no label.
    switch (gender) {
    case 1:
        m_label = QStringLiteral("Male Adults");
        m_menuIndex = 0;
        break;
    case 2:
        m_label = QStringLiteral("Female Adults");
        m_menuIndex = 1;
        break;
    default:
        m_label.clear();
        m_menuIndex = 2;
        break;
    }
}
