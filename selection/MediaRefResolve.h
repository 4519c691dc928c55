#pragma once

#include <QList>

class CMediaRef;
class CSurveyBase;

// The survey item codes of the highlight's medium or combo: every medium of the survey's media
// list whose name equals the highlight's name exactly, in list order; when none does, the member
// codes of every combo of the survey with exactly that name. The set flag is not consulted.
void ResolveIndexes(const CMediaRef &highlight, const CSurveyBase *survey, QList<uint> &codes);
