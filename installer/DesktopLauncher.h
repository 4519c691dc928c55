#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Desktop launchers (freedesktop ".desktop" entries) for the installed programs.

// The Exec value that runs the program with no arguments: its path in double quotes, with the
// characters the Desktop Entry rules reserve escaped ("%" written "%%"), and that as a whole
// escaped as a key file string, so no character of the path can change the command. A path
// holding "%" is run through /usr/bin/env: some launchers look for the program by the first
// word before they expand "%%", and would not find it. None for a path holding a control
// character that a key file string cannot carry (tab, line feed and carriage return can).
std::optional<QString> LauncherExecValue(const QString &program);

// The text of a launcher named name that runs the program in the program's folder, with the
// description as its comment and the icon (a path; none when empty); none when a value cannot
// be written in a launcher.
std::optional<QByteArray> LauncherText(const QString &program, const QString &name,
                                       const QString &description, const QString &icon = QString());

// Writes link + ".desktop" (link is a path without extension, its file name is the launcher's
// name) for the target, whole, replacing an existing one, and makes it executable, as
// desktops ask of launchers they trust. False when it could not be written, with the
// system's reason when asked for.
bool CreateShortcut(const QString &target, const QString &link, const QString &description,
                    const QString &icon = QString(), QString *reason = nullptr);
