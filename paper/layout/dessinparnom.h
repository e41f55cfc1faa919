#pragma once
// Drawings of the elements are made above this library: the sets build
// them by class name through the drawing registry.
#include <QString>
#include <QStringList>

class TCustomPage;
class TOMR_GCustom;
class TPropAppliOMR;

// The drawing of class Classe built on the page from the init strings,
// given the set's outline and transparency and cached in the set; none
// when the class is not registered.
TOMR_GCustom* ConstruitDessinParNom(TPropAppliOMR& Jeu, const QString& Classe, TCustomPage* Page,
                                    const QStringList& Chaines);
// A font's style as the drawings read it: bold 1, italic 2, underline 4,
// strike-out 8, added.
QString StylePoliceOMR(const class TFont& Police);
