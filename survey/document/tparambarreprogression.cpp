/*
 * Builds the HTML of a progress bar from nested tables and delivers it either into a page template
 * or to the caller's list. GetHTML computes the filled width, assembles the lines and offers them
 * to TraiterModele, which reaches the template analysis through the owner and fills the text item
 * reserved there. When that is refused, the lines are appended to the list instead. LoadStream and
 * SaveStream must keep the same field order, since the block carries no field names.
 */
#include "survey/document/tparambarreprogression.h"

#include "base/streamio.h"
#include "base/tagsearches.h"
#include "base/ttag.h"
#include "base/webtext.h"
#include "platform/winpath.h"
#include "survey/document/ipossesseuranalysemodelehtml.h"
#include "survey/document/tdvanalysemodelehtml.h"

namespace {

// A TABLE tag with its parameters, every value in double quotes.
QString BaliseTable(std::initializer_list<std::pair<const char*, QString>> parametres)
{
    TTag tag;
    tag.SetName(QStringLiteral("TABLE"));
    for (const auto& [nom, valeur] : parametres)
        tag.AjouteParam(QString::fromLatin1(nom) + QStringLiteral("=\"") + valeur + QLatin1Char('"'));
    return tag.Text();
}

// The TABLE tag with an optional background image (its bare file name, when
// the file exists).
QString BaliseTableFond(qint32 largeur, TColor couleur, const QString& image)
{
    TTag tag;
    tag.SetTag(BaliseTable({{"WIDTH", QString::number(largeur)},
                            {"bgcolor", CouleurVersHTML(couleur)},
                            {"cellspacing", QStringLiteral("0")},
                            {"cellpadding", QStringLiteral("1")}}));
    // Only the bare name is written, so the page must find the image by a relative name; a missing
    // file leaves the plain colour.
    if (!image.isEmpty() && FileExists(image))
        tag.AjouteParam(QStringLiteral("background=\"") + ExtractFileName(image) + QLatin1Char('"'));
    return tag.Text();
}

} // namespace

void TParamBarreProgression::Init()
{
    TObjectWithStream::Init();
    IndexTagDansModele = -1;
    Alignement = TPlaceImageHoriz::thCenter;
    IsListeBarres = true;
    WidthBarre = 200;
    ModeleBarre.clear();
    ModeleFond.clear();
    CouleurBarre = 33023;
    CouleurEncadre = 0xFF0000;
    CouleurDeFond = 0xFFFFFF;
    ListeBarres.Clear();
}

void TParamBarreProgression::Assign(const TParamBarreProgression& Source)
{
    if (&Source == this)
        return;
    IndexTagDansModele = Source.IndexTagDansModele;
    Alignement = Source.Alignement;
    IsListeBarres = Source.IsListeBarres;
    WidthBarre = Source.WidthBarre;
    ModeleBarre = Source.ModeleBarre;
    ModeleFond = Source.ModeleFond;
    CouleurBarre = Source.CouleurBarre;
    CouleurEncadre = Source.CouleurEncadre;
    CouleurDeFond = Source.CouleurDeFond;
    ListeBarres.Assign(Source.ListeBarres);
}

void TParamBarreProgression::LoadStream(TStream& block)
{
    // Each field is read only while bytes remain, so a block that stops early leaves the later
    // settings at the values they already had. For example, a block ending after WidthBarre keeps
    // the three colours and the alignment.
    if (!block.AtEnd())
        IsListeBarres = StreamReadBool(block);
    if (!block.AtEnd()) {
        QString lignes;
        StreamReadAnsiStr(block, lignes);
        ListeBarres.SetText(lignes);
    }
    if (!block.AtEnd())
        StreamReadAnsiStr(block, ModeleBarre);
    if (!block.AtEnd())
        StreamReadAnsiStr(block, ModeleFond);
    if (!block.AtEnd())
        WidthBarre = StreamReadInt32(block);
    if (!block.AtEnd())
        CouleurDeFond = StreamReadInt32(block);
    if (!block.AtEnd())
        CouleurEncadre = StreamReadInt32(block);
    if (!block.AtEnd())
        CouleurBarre = StreamReadInt32(block);
    if (!block.AtEnd())
        Alignement = static_cast<TPlaceImageHoriz>(StreamReadByte(block));
}

void TParamBarreProgression::SaveStream(TStream& block)
{
    StreamWriteBool(block, IsListeBarres);
    StreamWriteAnsiStr(block, ListeBarres.Text());
    StreamWriteAnsiStr(block, ModeleBarre);
    StreamWriteAnsiStr(block, ModeleFond);
    StreamWriteInt32(block, WidthBarre);
    StreamWriteInt32(block, CouleurDeFond);
    StreamWriteInt32(block, CouleurEncadre);
    StreamWriteInt32(block, CouleurBarre);
    StreamWriteByte(block, static_cast<quint8>(Alignement));
}

TDVAnalyseModeleHTML* TParamBarreProgression::GetAnalyseModeleHTML() const
{
    // The cast yields null for a null owner as well as for one without the interface, so both give
    // no analysis.
    const auto* possesseur = dynamic_cast<const IPossesseurAnalyseModeleHTML*>(FOwner);
    return possesseur ? possesseur->GetAnalyseModeleHTML() : nullptr;
}

void TParamBarreProgression::GetHTML(TStringList& TSL, qint32 Value, qint32 ValueMAX) const
{
    TStringList lignes;
    TTag cadre;
    cadre.SetName(QStringLiteral("TABLE"));
    if (Alignement == TPlaceImageHoriz::thCenter)
        cadre.AjouteParam(QStringLiteral("align=\"center\""));
    else if (Alignement == TPlaceImageHoriz::thRight)
        cadre.AjouteParam(QStringLiteral("align=\"right\""));
    cadre.AjouteParam(QStringLiteral("WIDTH=\"%1\"").arg(WidthBarre));
    // The outer table is filled with the frame colour; its padding of 1 lets that colour show
    // around the background table, which forms the border.
    cadre.AjouteParam(QStringLiteral("bgcolor=\"%1\"").arg(CouleurVersHTML(CouleurEncadre)));
    cadre.AjouteParam(QStringLiteral("cellspacing=\"0\""));
    cadre.AjouteParam(QStringLiteral("cellpadding=\"1\""));
    lignes.Add(cadre.Text());
    lignes.Add(QStringLiteral("<TR>"));
    lignes.Add(QStringLiteral("<TD>"));
    lignes.Add(BaliseTableFond(WidthBarre, CouleurDeFond, ModeleFond));
    lignes.Add(QStringLiteral("<TR><TD>"));
    // The product is taken in 64 bits so that a large Value does not overflow before the division,
    // which truncates: 3 of 12 on a width of 200 gives 600 / 12 = 50, and 1 of 3 gives 66. A
    // maximum of zero or less gives width 0 and avoids dividing by zero.
    const qint32 largeur =
        ValueMAX <= 0 ? 0 : static_cast<qint32>(static_cast<qint64>(Value) * WidthBarre / ValueMAX);
    lignes.Add(BaliseTableFond(largeur, CouleurBarre, ModeleBarre));
    lignes.Add(QStringLiteral("<TR><TD><FONT name=\"ARIAL\" size=\"1\">&nbsp;</FONT></TD></TR>"));
    // Closes the three tables from the inside out: bar, background, frame.
    for (const char* ligne : {"</TABLE>", "</TD>", "</TR>", "</TABLE>", "</TD>", "</TR>", "</TABLE>", "<BR>"})
        lignes.Add(QString::fromLatin1(ligne));
    if (!TraiterModele(lignes))
        TSL.AddStrings(lignes);
}

bool TParamBarreProgression::TraiterModele(const QString& Chaine) const
{
    TDVAnalyseModeleHTML* analyse = GetAnalyseModeleHTML();
    if (!analyse || !analyse->IsBarreProgression())
        return false;
    // The index comes from the bar settings held by the analysis, not from this object's own
    // IndexTagDansModele. The range check covers both the -1 of a template without token and an
    // index beyond the parsed items.
    const int index = analyse->BarreProgression().IndexTagDansModele;
    if (index < 0 || index >= analyse->TagParserModif().Count())
        return false;
    TTag* item = analyse->TagParserModif().GetTag(index);
    // The item stays at its index, so a later call replaces the text instead of adding a second
    // bar.
    item->Clear();
    item->SetTextItem(Chaine.trimmed());
    return true;
}

bool TParamBarreProgression::TraiterModele(const TStringList& TSL) const
{
    return TraiterModele(TSL.Text());
}
