#pragma once
// The layout a study asks of the main window: its presentation file (the
// study's name with ".prs", section "PRE") and the program ini's "FIDEV",
// turned into the positions of the title editor and the answer fields.
#include <QMargins>
#include <QString>

struct TPresentationEtude
{
    bool Numerique = true;    // "ORD1": answers are numbered
    qint32 TailleTitre = 180; // "TAILLE", × 1.5 rounded with "FIDEV"
    // "G1", "H1", "D1", "B1": the title editor's margins in its area, read as
    // the answer fields' "G2", "H2", "D2", "B2" are.
    QMargins Titre{15, 30, 30, 30};
    qint32 Ha = 30;        // "H2": top of the answer fields
    qint32 B2 = 30;        // bottom margin
    qint32 Ga = 15;        // "G2": left of the answer fields
    qint32 D2 = 30;        // right margin
    qint32 InterLigne = 6; // "HG"

    // Reads the presentation file `fichierPrs` (missing: defaults); `fidev`
    // is the program ini's enlargement switch.
    static TPresentationEtude Lit(const QString& fichierPrs, bool fidev);

    // Height of the answer area: available height − 2 × (B2 + Ha).
    qint32 He(qint32 hauteurDisponible) const { return hauteurDisponible - 2 * (B2 + Ha); }
    // Width of the answer area: available width − Ga − D2.
    qint32 Wi(qint32 largeurDisponible) const { return largeurDisponible - Ga - D2; }
    // The title height held to a third of the splitter's height when the
    // splitter is smaller than three times the asked height.
    static qint32 TailleTitreLimitee(qint32 demandee, qint32 hauteurSplitter);
};
