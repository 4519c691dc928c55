#pragma once

#include "survey/SurveyFileLocator.h"

class QWidget;

// How the main dialog asks the user for a survey: the Change Survey dialog; tests script it.
class ISurveyChooser
{
public:
    virtual ~ISurveyChooser() = default;

    // Shows the choice for the record (its list index and data folder); writes the chosen
    // path and list index back into it. Returns whether the user confirmed; native says
    // whether the survey last selected is of this program's own format.
    virtual bool Choose(CSurveyFileLocator &record, bool &native, QWidget *parent) = 0;
};

// The Change Survey dialog, run modally.
class CChangeSurveyChooser : public ISurveyChooser
{
public:
    bool Choose(CSurveyFileLocator &record, bool &native, QWidget *parent) override;
};
