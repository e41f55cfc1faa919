#pragma once
#include "paper/drawings/tomr_gafils.h"
#include "paper/layout/isuivicolonnes.h"

#include <QStringList>

// The row headers of a table: one text per row, one row apart below each
// other, in the table's first column.
class TOMR_GTableauGroupeQuestions : public TOMR_GAFils
{
public:
    DECLARE_CLASS_NAME(TOMR_GTableauGroupeQuestions, TOMR_GAFils)

    // The rectangle only: the texts keep their widths.
    void SetWidth(qint32 Value) override;
    void SetDecalRep(qint32 Value) override;
    void ConstruitFils() override;
    // Strings: row count, text width, the texts, font (name, size, style,
    // colour), row spacing, "1" to force the width.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    QString DonneAUR1() override { return QString(); }
    // The height first, the width only when the height did not change; the
    // rows below a header that gained or lost lines follow it.
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void SetGaucheWithSender(qint32 Value, TCustomOMR* Sender) override;
    void SetHautWithSender(qint32 Value, TCustomOMR* Sender) override;
    void Traduire(const QStringList& tsl) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;
    // A row header moved one row takes its row's boxes and their legends.
    bool DescendAvecListe(TCustomOMR* Dessin, const QList<TCustomOMR*>& Liste) override;
    bool MonteAvecListe(TCustomOMR* Dessin, const QList<TCustomOMR*>& Liste) override;

    void SetPoliceQuestions(const TFont& Police);

    qint32 NbQuestions = 0;
    qint32 TailleGrp = 0;
    QString Pol1 = QStringLiteral("Arial"), Pol2 = QStringLiteral("9"), Pol3 = QStringLiteral("0"),
            Pol4 = QStringLiteral("0");
    qint32 EspaceLgn = 1;
    QStringList ListeQuest;
    bool ForcerLargeur = false;

private:
    // Header k and the ones below it, with their rows, move by dy.
    void DecaleDepuis(qint32 k, qint32 dy);
};

// What a column header keeps clear inside its pitch when it wraps: the room
// that keeps two headers' words apart, and a twentieth of the pitch because
// the printer's glyphs come out up to that much wider than the page view
// measures them.
qint32 RetraitEnteteColonne(qint32 Pas);

// The column headers of a table: one text (or picture) per answer column,
// one column pitch apart, plus the no-answer header.
class TOMR_GTableauGroupeReponses : public TOMR_GAFils, public ISuiviColonnes
{
public:
    DECLARE_CLASS_NAME(TOMR_GTableauGroupeReponses, TOMR_GAFils)

    void SetDecalCol(qint32 Value) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void ConstruitFils() override;
    // Strings: column count, (ignored), the texts or picture files, font,
    // column pitch in millimetres, "1" for a no-answer column, its header,
    // "1" for pictures.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void RecupPropFromPereOuObjSaisie(TCustomOMR* Sender) override;
    QString DonneAUR1() override { return QString(); }
    bool IsTypeDeBase() const override { return false; }
    // Only a locked group takes a width.
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void SetGaucheWithSender(qint32 Value, TCustomOMR* Sender) override;
    void SetHautWithSender(qint32 Value, TCustomOMR* Sender) override;
    void Traduire(const QStringList& tsl) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;

    void SetPoliceColonnes(const TFont& Police);
    // After the user moved header Entete one column (direction 4 right, 3
    // left): the next (previous) headers step aside while they overlap; when
    // one would pass the margin (or the group's left), everything moved
    // goes back, the moved header too.
    void FaireSuivreCol(TCustomOMR* Entete, qint32 Direction) override;
    qint32 Orientation() const;
    void SetOrientation(qint32 Value);

    qint32 NbReponses = 0;
    QString RPol1 = QStringLiteral("Arial"), RPol2 = QStringLiteral("9"), RPol3 = QStringLiteral("0"),
            RPol4 = QStringLiteral("0");
    QStringList ListeRep;
    qint32 LargCol = 20;
    qint32 EspacementCol = 0;
    bool AjouterSansRep = false;
    QString LibelleSansRep = QStringLiteral("NC");
    bool FUseImg = false;
};
