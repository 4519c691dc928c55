#pragma once

#include <QString>
#include <QStringList>

// A list of texts filled by cutting texts at delimiter characters.
class CTokenArray : public QStringList
{
public:
    // Cuts a copy of the text (upper-cased first when asked) at every run of delimiter
    // characters and appends each token: empty tokens never appear, and delimiters at the
    // start or end add nothing. The list is not emptied first.
    void Split(const QString &text, const QString &delimiters, bool upperCase);
};
