/*
 * Produces HTML fragments as text: the bullet openers append lines to the caller's list, the
 * one-cell tables come back as one string. The openers share OuvrePuce and differ only in the
 * picture cell they give it. The tables share BaliseTableUneCellule, which writes the opening tag,
 * and each adds its own row and closing tag. The openers do not run the validity tests themselves,
 * so a caller that needs them must ask first.
 */
#include "survey/model/puceslibelle.h"

#include "base/format.h"
#include "base/ttag.h"
#include "base/webtext.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/model/tobjetdv.h"

bool IsPuceQuestionValide(const TObjetDV& Element)
{
    // The disk is consulted last, once the option is on and a file name is set.
    return Element.UsePuceQuestion() && !Element.PuceQuestion().isEmpty() &&
           FileExists(Element.PuceQuestion());
}

QString GenLienImage(const QString& ImageFile, const QString& Lien)
{
    // A link such as C:\docs\a.pdf becomes a.pdf; one without a drive is written unchanged.
    const QString adresse = HasDrive(Lien) ? ExtractFileName(Lien) : Lien;
    return Format(QStringLiteral("<a href=\"%s\" target=\"_blank\"><IMG SRC=\"%s\" border=\"0\" "
                                 "style=\"cursor:pointer\"></a>"),
                  {adresse, ExtractFileName(ImageFile)});
}

bool IsPuceTableauValide(const TObjetDV& Element)
{
    return Element.UsePuceTableau() && !Element.PuceTableau().isEmpty() && FileExists(Element.PuceTableau());
}

QString AlignementPuce(int Align)
{
    switch (Align) {
    case 0:
        return QStringLiteral("top");
    case 2:
        return QStringLiteral("bottom");
    default:
        return QStringLiteral("middle");
    }
}

namespace {

void OuvrePuce(TStringList& Lignes, const QString& CelluleImage)
{
    // The table, its row and the second cell all remain open after these lines, so whatever is
    // added next to the list lands in the label cell.
    Lignes.Add(QStringLiteral("<TABLE border=\"0\" cellpadding=\"0\" cellspacing=\"1\">"));
    Lignes.Add(QStringLiteral("<TR>"));
    Lignes.Add(CelluleImage);
    Lignes.Add(QStringLiteral("<TD>"));
}

QString CellulePuce(const QString& Align, const QString& Image)
{
    return Format(QStringLiteral("<TD valign=\"%s\"><IMG SRC=\"%s\"></TD>"), {Align, ExtractFileName(Image)});
}

// The TABLE tag of the one-cell tables: width, then the parameters given.
QString BaliseTableUneCellule(int Align, int Width, bool WidthInPercent, const QStringList& Parametres)
{
    TTag tag;
    tag.SetName(QStringLiteral("TABLE"));
    // Width 50 gives WIDTH="50%" in percent and WIDTH="50" otherwise.
    tag.AjouteParam(WidthInPercent ? Format(QStringLiteral("WIDTH=\"%d%%\""), {Width})
                                   : Format(QStringLiteral("WIDTH=\"%d\""), {Width}));
    for (const QString& p : Parametres)
        tag.AjouteParam(p);
    // Align indexes this array directly, hence the range test that follows; 3 or -1 leaves the tag
    // without an ALIGN parameter.
    static const char* const aligns[] = {"LEFT", "CENTER", "RIGHT"};
    if (Align >= 0 && Align <= 2)
        tag.AjouteParam(Format(QStringLiteral("ALIGN=\"%s\""), {QString::fromLatin1(aligns[Align])}));
    return tag.Text();
}

} // namespace

void GenDebutPuceTableau(const TObjetDV& Element, TStringList& Lignes)
{
    // The vertical alignment is read from AlignPuceQuest, as for the question bullet; the picture
    // is what differs.
    OuvrePuce(Lignes,
              CellulePuce(AlignementPuce(static_cast<int>(Element.AlignPuceQuest())), Element.PuceTableau()));
}

void GenDebutPuceQuestion(const TObjetDV& DebutTableau, TStringList& Lignes)
{
    OuvrePuce(Lignes, CellulePuce(AlignementPuce(static_cast<int>(DebutTableau.AlignPuceQuest())),
                                  DebutTableau.PuceQuestion()));
}

void GenDebutPuceImage(const QString& ImageFile, TStringList& Lignes)
{
    OuvrePuce(Lignes, CellulePuce(QStringLiteral("middle"), ImageFile));
}

void GenDebutPuceLien(const QString& ImageFile, const QString& Lien, TStringList& Lignes)
{
    // CellulePuce does not fit here: it expects a picture path and wraps it in an IMG, whereas
    // this cell holds a complete link and adds padding on its right.
    OuvrePuce(Lignes, Format(QStringLiteral("<TD valign=\"%s\" style=\"padding-right:5px\">%s</TD>"),
                             {QStringLiteral("middle"), GenLienImage(ImageFile, Lien)}));
}

QString GenTableVide(int Align, int Height, int Width, bool WidthInPercent, TColor Colour, bool Transparent)
{
    QStringList p{Format(QStringLiteral("HEIGHT=\"%d\""), {Height}), QStringLiteral("cellpadding=\"0\""),
                  QStringLiteral("cellspacing=\"0\""), QStringLiteral("border=\"0\"")};
    // Colour has no effect on a transparent table, which gets no bgcolor at all.
    if (!Transparent)
        p.append(Format(QStringLiteral("bgcolor=\"%s\""), {CouleurEnHexa(Colour)}));
    return BaliseTableUneCellule(Align, Width, WidthInPercent, p) +
           QStringLiteral("<TR><TD></TD></TR></TABLE>");
}

QString GenTableImage(int Align, int Width, bool WidthInPercent, const QString& ImageFile)
{
    // No HEIGHT is given, so the picture determines how tall the table is.
    const QStringList p{QStringLiteral("cellpadding=\"0\""), QStringLiteral("cellspacing=\"0\""),
                        QStringLiteral("border=\"0\"")};
    return BaliseTableUneCellule(Align, Width, WidthInPercent, p) +
           Format(QStringLiteral("<TR><TD><IMG SRC=\"%s\"></TD></TR></TABLE>"), {ExtractFileName(ImageFile)});
}
