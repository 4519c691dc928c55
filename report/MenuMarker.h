#pragma once

// The check marks of a pop-up menu, as the statistic strategies set them: a radio-style check
// of one item, and giving the last checked item its old state back. The window's menu
// implements it.
class IMenuMarker
{
public:
    virtual ~IMenuMarker() = default;
    virtual void CheckItem(int commandId, int flags) = 0;
    virtual void RestoreCheck() = 0;
};
