#pragma once
// What the paper-form sets of the numeric, date and time questions share
// when they build their drawing.
#include "paper/drawings/tomr_gquestion.h" // TOMR_PositionLibelle
#include "paper/layout/tcustomomr.h"
#include "paper/layout/tpropappliomrbase.h"
#include "survey/model/tobjetdv.h"

#include <QString>
#include <QStringList>

class TFont;

QString DrapeauJeu(bool b);
// Name, size, style bits and colour; four empty strings without a font.
void AjoutePoliceJeu(QStringList& Liste, const TFont* Police);
// A stored title position; an unknown one reads as on top.
TOMR_PositionLibelle PositionLibelleLue(quint8 Octet);
// "yyyymmdd" and "hhnnss" of a date-time, to the nearest second.
QString DateAAAAMMJJ(double DateHeure);
QString HeureHHNNSS(double DateHeure);

// The drawing of class T built on the page from the strings, kept by the
// set, given the annotation texts, the element and the set's outline and
// transparency.
template <class T>
TOMR_GCustom* ConstruitDessinQuestion(TPropAppliOMRBase& Jeu, TCustomPage* Page, const QStringList& Chaines)
{
    std::unique_ptr<T> d = CreeOMR<T>(Page, Chaines);
    T* dessin = d.release();
    Jeu.SetObjetDessin(dessin);
    Jeu.AjouteTextesAnnexes(dessin);
    dessin->SetObjSaisie(Jeu.ObjetDV());
    dessin->Detourage = Jeu.Detourage;
    dessin->SetTransparent(Jeu.Transparent);
    return dessin;
}

// The paper-form set of a question drawn as a title and a grid (TDessin):
// where the title stands, and the drawing built once and then kept. It is
// no set of its own: each set keeps its own class name and stored parent,
// and its own record of the title position.
template <class TDessin> class TPropAppliOMRTitreGrille : public TPropAppliOMRBase
{
public:
    TPropAppliOMRTitreGrille(TPropObj* AParent, TOMR_PositionLibelle PositionDefaut)
        : TPropAppliOMRBase(AParent), FPositionLibelle(PositionDefaut)
    {
    }

    TOMR_GCustom* ConstruitDessin(TCustomPage* Page, qint32 LgMax) override
    {
        if (TOMR_GCustom* d = ObjetDessin())
            return d;
        return ConstruitDessinQuestion<TDessin>(*this, Page, ConstruitChaineInitDessin(LgMax));
    }

    TOMR_PositionLibelle PositionLibelle() const { return FPositionLibelle; }
    void SetPositionLibelle(TOMR_PositionLibelle Value)
    {
        if (Value != FPositionLibelle) {
            FPositionLibelle = Value;
            SetModified(true);
        }
    }

protected:
    TOMR_PositionLibelle FPositionLibelle;
};
