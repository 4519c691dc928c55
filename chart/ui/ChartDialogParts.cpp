/*
 * Builds the widgets and mappings that the chart dialogs share. It makes a default close button
 * that accepts its dialog, and translates a scroll bar's slider actions into graph scroll actions.
 * It also builds a column of exclusive radio buttons that reports the clicked position through a
 * callback, and gives the border style texts as a string list.
 */
#include "chart/ui/ChartDialogParts.h"

#include <QAbstractSlider>
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QPushButton *MakeCloseButton(QDialog *dialog, const QString &text, const QString &name)
{
    auto *button = new QPushButton(text, dialog);
    button->setObjectName(name);
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    return button;
}

// Any other action, such as QAbstractSlider::SliderNoAction, becomes EndScroll.
KGraphScroll::EAction ScrollActionOf(int sliderAction)
{
    using namespace KGraphScroll;
    switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub: return LineUp;
    case QAbstractSlider::SliderSingleStepAdd: return LineDown;
    case QAbstractSlider::SliderPageStepSub: return PageUp;
    case QAbstractSlider::SliderPageStepAdd: return PageDown;
    case QAbstractSlider::SliderToMinimum: return Top;
    case QAbstractSlider::SliderToMaximum: return Bottom;
    case QAbstractSlider::SliderMove: return ThumbTrack;
    default: return EndScroll;
    }
}

// buttons must have room for texts.size() pointers. Each lambda copies chosen and i, so the
// caller's function need not outlive this call, and each button reports its own position: the
// third button reports 2.
QGroupBox *MakeRadioGroup(QWidget *parent, const QString &title, const QStringList &texts, const QStringList &names,
                          QRadioButton **buttons, const std::function<void(int)> &chosen)
{
    auto *group = new QGroupBox(title, parent);
    auto *column = new QVBoxLayout(group);
    auto *exclusive = new QButtonGroup(group);
    for (int i = 0; i < texts.size(); ++i) {
        buttons[i] = new QRadioButton(texts[i], group);
        buttons[i]->setObjectName(names.value(i));
        exclusive->addButton(buttons[i]);
        column->addWidget(buttons[i]);
        QObject::connect(buttons[i], &QRadioButton::clicked, group, [chosen, i] { chosen(i); });
    }
    return group;
}

QStringList BorderStyleTexts()
{
    QStringList texts;
    for (const char *text : kBorderStyleTexts)
        texts.append(QString::fromLatin1(text));
    return texts;
}
