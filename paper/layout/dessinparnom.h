#pragma once
// Drawings of the elements are made above this library: the sets build
// them by class name through the drawing registry.
#include <QString>
#include <QStringList>

class TCustomPage;
class TFont;
class TOMR_GCustom;
class TPropAppliOMR;

// The drawing of class Classe built on the page from the init strings,
// given the set's outline and transparency and cached in the set; none
// when the class is not registered.
TOMR_GCustom* ConstruitDessinParNom(TPropAppliOMR& Jeu, const QString& Classe, TCustomPage* Page,
                                    const QStringList& Chaines);
// A font's style as the drawings read it: bold 1, italic 2, underline 4,
// strike-out 8, added.
QString StylePoliceOMR(const TFont& Police);
// The element's font set to Police, and the drawing, when there is one,
// redrawn with it at once.
void ChangePoliceDessin(TPropAppliOMR& Jeu, const TFont& Police);
// The init strings of a text drawing: the text, the width, the font (name,
// size, style, colour), "0", the horizontal and vertical alignments and
// the spread flag.
QStringList ChainesInitTexteOMR(const QString& Texte, qint32 LgMax, const TFont& Police, qint32 AlignH,
                                qint32 AlignV, bool Etaler);
