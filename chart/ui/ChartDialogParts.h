#pragma once

#include "chart/GraphScroll.h"

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;

// The texts of the five border and frame styles (none, framed, drop shadow, raised, lowered),
// as the chart dialogs offer them.
inline constexpr const char *kBorderStyleTexts[] = {"&None", "&Framed", "&Drop Shadow", "&Raised", "&Lowered"};

// The one button that ends a chart dialog (its changes are made as they are chosen): the
// default button, named, accepting the dialog.
QPushButton *MakeCloseButton(QDialog *dialog, const QString &text = QStringLiteral("&Close"),
                             const QString &name = QStringLiteral("close"));

// The scroll action of a scroll bar's action signal (QAbstractSlider::SliderAction).
KGraphScroll::EAction ScrollActionOf(int sliderAction);

// A new group box holding a column of radio buttons, one checked at a time, with their texts
// and object names (the buttons are handed back through buttons, one per text); a click hands
// the button's position to chosen.
QGroupBox *MakeRadioGroup(QWidget *parent, const QString &title, const QStringList &texts, const QStringList &names,
                          QRadioButton **buttons, const std::function<void(int)> &chosen);
// The border style texts as a list.
QStringList BorderStyleTexts();
