#pragma once
#include "paper/drawings/tomr_gafils.h"
#include "platform/tfont.h"

#include <QList>
#include <QStringList>

class TListRepDecodeScan;
class TOMR_GRectAUR;

// What the date and time grids share: they build from the question they
// belong to, print their legends in that question's grid font, and lay
// their digits out as columns of boxes, rows of boxes or a comb. It is no
// drawing of its own: each grid keeps its own class name and stored
// parent, so that the files and the class list know nothing of it.
class TOMR_GGrilleChiffres : public TOMR_GAFils
{
public:
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void MajValeurDefaut(const QString& NewValue) override;
    // The imported line of the grid itself, after its children's.
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;

    const TFont& Police() const { return FPolice; }
    QList<TOMR_GRectAUR*> Cases() const;

protected:
    // Marks the question's default answer in the boxes or on the comb.
    virtual void MarqueDefaut() = 0;

    // The grid font of the question (its RPol strings); the fixed default
    // without one.
    template <class Q> void RafraichitPolice(const Q* Question)
    {
        if (Question != nullptr) {
            FPolice.SetName(Question->RPol1);
            FPolice.SetSize(Question->RPol2.toInt());
            FPolice.SetStyle(TFontStyles::fromInt(Question->RPol3.toInt()));
            FPolice.SetColor(TColor(Question->RPol4.toInt()));
        } else {
            FPolice = TFont(QStringLiteral("Arial"), 8);
        }
    }
    // A text child in the grid font.
    TOMR_GTexte* Libelle(const QString& Texte);
    // The value printed over (or inside) a box, in the grid font at 6 points.
    TOMR_GTexte* LegendeCase(const TOMR_GRectAUR* Boite, const QString& Texte, bool DansLaCase);
    // The comb of NbCara cells at the page's first column and row, with the
    // default written in it; nothing while no comb class is known.
    void AjoutePeigne(qint32 NbCara);

    // Column style: the group labels (Noms) on the top row, under each
    // label ColonnesParGroupe columns of boxes (Tailles boxes each, box d
    // of a column standing for the digit d), and the digits 0 to 9 down
    // the left, from the bottom of label LibelleChiffres on. With
    // EcartGroupes a free column separates the groups. Children: the
    // labels, the boxes, the ten digits.
    void ConstruitColonnes(const QStringList& Noms, const QList<qint32>& ColonnesParGroupe,
                           const QList<qint32>& Tailles, bool EcartGroupes, qint32 LibelleChiffres);
    // The step between rows of boxes whose legends stand just above them:
    // one reader row, or as many as a picture box (taller than a row)
    // needs to stay clear of the legends of the row under it.
    qint32 PasRangees(bool DansLaCase);
    // Row style: from (x0, y0) one row of boxes per entry of Tailles, rows
    // Pas apart, each box followed by its digit legend.
    void AjouteRangees(const QList<qint32>& Tailles, qint32 x0, qint32 y0, bool DansLaCase, qint32 Pas);
    // Fills, from child Premier and every Pas children, the box of Chiffre
    // among the Taille boxes of one column (none for a missing or non-digit
    // character). Returns the child after the column.
    qint32 MarqueColonne(qint32 Premier, qint32 Pas, qint32 Taille, QChar Chiffre);
    // The reader's answers of the column style, boxes from child Premier:
    // box k of column c reads the digit k at place c of a code with one
    // place per column.
    void AjouteRepColonnes(TListRepDecodeScan& ListeRep, qint32 Premier, const QList<qint32>& Tailles) const;
    // A label retitled in the page's legend language.
    void TraduitLibelle(TCustomOMR* Fils, const QString& Nom) const;
    // The separator line from y1 to y2 halfway between the box Avant and the
    // box Apres on its right, half a millimetre to the left.
    void TraitEntre(TMarlCanvas& Cv, const TCustomOMR* Avant, const TCustomOMR* Apres, qint32 y1, qint32 y2,
                    qint32 PPP, qint32 PlusX, qint32 PlusY) const;

    TFont FPolice{QStringLiteral("Arial"), 8};
};
