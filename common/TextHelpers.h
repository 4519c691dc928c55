#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Small text helpers shared by every part of the program. Texts are 8-bit (Latin-1); the case
// conversions map each character on its own and never leave the Latin-1 range, so a text keeps
// its length ("ß" and "ÿ" stay as they are).

QString UpperLatin1(const QString &text);
QString LowerLatin1(const QString &text);

// The "%d" text of the value.
QString IntToString(int value);

// Upper-cases the first character and every character after a blank, "/", ".", "-", ",", ":"
// or ";"; lower-cases every other character.
QString TitleCase(const QString &text);

// The elements with the separator between neighbours; empty for an empty list.
QString JoinStrings(const QStringList &items, const QString &separator);

// Walks the text with a flag that starts set: a stop marker is lower-cased and clears the flag,
// a start marker is upper-cased and sets it, and any other character is upper-cased while the
// flag is set and lower-cased while it is clear.
QString ChangeCaseByMarkers(const QString &text, const QString &startMarkers,
                            const QString &stopMarkers);

// Upper-cased, with leading and trailing white space removed.
QString UpperTrim(const QString &text);

// The part after the first occurrence of the separator; empty when it does not occur.
QString TextAfter(const QString &text, QChar separator);

// True when the text has the pattern's length and matches it position by position: "c" takes
// any letter, "d" any digit, any other pattern character the same character in either case.
bool MatchesPattern(const QString &text, const QString &pattern);

// MatchesPattern on the text's first pattern-length characters; false for a shorter text.
bool StartsWithPattern(const QString &text, const QString &pattern);

// True when one of the patterns matches the whole text.
bool MatchesAnyPattern(const QString &text, const QStringList &patterns);

// False for a text that is empty after trimming; otherwise true only when every character is
// an ASCII letter, a digit or a blank (a dot, a hyphen or an underscore makes it false).
bool IsPlainName(const QString &text);

// The text broken at blanks into rows no wider than width by the measure, each row taking as
// many words as fit; a text that fits whole stays one row as it is. A word wider than width
// stands on a row of its own and makes *fits false (it is true otherwise).
QStringList BreakAtBlanks(const QString &text, double width, const std::function<double(const QString &)> &measure,
                          bool *fits);
