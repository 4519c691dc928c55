#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The pictures of the owner-drawn buttons. Each button has a released picture (its base name
// + "U") and a pressed one (base name + "D"). They are painted here in the key colours that
// CToolTipDialog::RecolorBitmap replaces: pure red for the face, pure green for the lit edge
// and pure blue for the shaded edge. A picture file ":/buttons/NAME.png" in the resources,
// when present, is used instead of the painted one.
namespace KButtonImages {

// The base names that have pictures: GRID, GRAPH, PREV, NEXT, PRINT, CLIP, REPORTHELP.
QStringList BaseNames();

// The picture of that name (base name and suffix), or a null image for an unknown name.
QImage Load(const QString &name);

} // namespace KButtonImages
