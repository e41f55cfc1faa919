/*
 * Shows one image file in three forms: a full-width block on the page, a row in a table of
 * questions, or a cell of an image table. GetHTML2 opens the page zone and hands over to
 * GetHTMLImage, which picks the form; the first two share GetRepresentSaisieHTML. FFichier holds
 * the path as given, while Fichier resolves it through the document at each call, and SetFichier
 * also renames the element after its file.
 */
#include "survey/elements/tdvimage.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/format.h"
#include "base/t_tagparser.h"
#include "base/ttag.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourceselements.h"
#include "survey/elements/tdvdebtabimage.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tdvpagehtml.h"

namespace {
// Documents before this version stored the element's name in its block.
constexpr double VersionSansNomImage = 2.32;
} // namespace

void TDVImage::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    Href.clear();
    FFichier.clear();
    PosImg = TPlaceImageHoriz::thLeft;
    Remarq.clear();
}

QString TDVImage::GetTypeObjet() const
{
    return SImage;
}

QString TDVImage::Fichier() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichier);
}

// FFieldName is copied from FTexte after LeTexte has run, so the field name follows the new text;
// code that assigns FFichier directly leaves both names as they were.
void TDVImage::SetFichier(const QString& Value)
{
    FFichier = Value;
    LeTexte(SImage + QStringLiteral(" : ") + Value);
    FFieldName = FTexte;
}

void TDVImage::setFieldInfo()
{
    FieldInfo = QStringLiteral("%1 : %2").arg(GetTypeObjet(), Fichier());
}

void TDVImage::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // The resolved path is written, not FFichier, so after a reload FFichier holds what Fichier
    // returned at the time of saving.
    StreamWriteAnsiStr(Flx, Fichier());
    StreamWriteByte(Flx, static_cast<quint8>(PosImg));
    StreamWriteAnsiStr(Flx, Remarq);
    StreamWriteUnicodeStr(Flx, Href);
}

void TDVImage::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    QString texte;
    // The version test comes first so that a newer block loses no bytes: a 2.31 document has a
    // name to read before the path, a 2.32 one starts with the path. SetFichier then replaces that
    // old name.
    if (GetVersion() < VersionSansNomImage && l.Ansi(texte))
        LeTexte(texte);
    if (l.Ansi(texte))
        SetFichier(texte);
    l.Octet(PosImg);
    l.Ansi(Remarq);
    l.Large(Href);
}

void TDVImage::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    QString fichier = FFichier;
    CopieSansEcraser(Copies, Path, Fichier(), fichier);
    // SetFichier renames the element, so it is called only when the copy settled on another file
    // name.
    if (fichier != FFichier)
        SetFichier(fichier);
}

int TDVImage::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TObjetDV::ChangeLangueReference(LangueID);
    FFichier = GetCheminFichierLangueActive(DocumentDV(), FFichier);
    return resultat;
}

void TDVImage::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDV::SetPropertiesFromXMLTag(Tp, Index);
    const QString source = Tp.GetTag(Index)->GetValeur(QStringLiteral("src"));
    if (!source.isEmpty())
        SetFichier(source);
}

void TDVImage::CreePropAppli()
{
    Propriete().GetPropAppli(QStringLiteral("TPropAppliOMRImage"));
}

void TDVImage::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVImage*>(&Source);
    // A tcAttrNotes copy stops at the base fields and keeps this element's own file, placement,
    // text and link.
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    FFichier = s->FFichier;
    PosImg = s->PosImg;
    Remarq = s->Remarq;
    Href = s->Href;
}

// ---- page output --------------------------------------------------------------------------------

void TDVImage::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    static const QString alignements[] = {QStringLiteral("LEFT"), QStringLiteral("CENTER"),
                                          QStringLiteral("RIGHT")};
    const bool apercu = IsModApercuHTML();
    if (apercu)
        TSL.Add(Format(
            QStringLiteral("<span style=\"cursor:pointer\" onclick=\"document.location='Click(%d)'\">"),
            {AbsoluteIndex()}));
    // PosImg can come from a stored byte, so the index is clamped to the three names: 1 gives
    // CENTER and a stray 7 gives RIGHT. The doubled percent sign is Format's escape for the single
    // one in the width.
    TSL.Add(Format(
        QStringLiteral("<TABLE BORDER=0 cellpadding=\"0\" cellspacing=\"0\" WIDTH=100%%><TR><TD ALIGN=%s>"
                       "<IMG SRC=\"%s\" ALT=\"%s\"></TD></TR></TABLE>"),
        {alignements[qBound(0, static_cast<int>(PosImg), 2)],
         GetUrlRessource(dynamic_cast<TLDVNode*>(DocumentDV()), Fichier()), Remarq}));
    if (apercu)
        TSL.Add(QStringLiteral("</span>"));
}

void TDVImage::GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR)
{
    TStringList contenu;
    GetRepresentSaisieHTML(Sender, contenu);
    AjouteLigneTableau(TSL, *this, contenu, WithLabel, WithTR);
}

void TDVImage::GetReponseHtml(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR)
{
    GenTableau(Sender, TSL, WithLabel, WithTR);
}

void TDVImage::GetHTMLImage(TObject* Sender, TStringList& TSL, bool Tableau,
                            const TDVDebTabImage* LeDebTabImage)
{
    // A placing table wins over Tableau. Its cell takes the alignments from that table instead of
    // PosImg, and names the image by bare file name where the other forms use a resource URL.
    if (LeDebTabImage) {
        static const QString verticaux[] = {QStringLiteral("TOP"), QStringLiteral("CENTER"),
                                            QStringLiteral("BOTTOM")};
        static const QString horizontaux[] = {QStringLiteral("LEFT"), QStringLiteral("CENTER"),
                                              QStringLiteral("RIGHT")};
        TSL.Add(Format(QStringLiteral("<TD VALIGN=%s ALIGN=%s><IMG SRC=\"%s\" ALT=\"%s\"></TD>"),
                       {verticaux[qBound(0, static_cast<int>(LeDebTabImage->EmpVerti), 2)],
                        horizontaux[qBound(0, static_cast<int>(LeDebTabImage->EmpHoriz), 2)],
                        ExtractFileName(Fichier()), Remarq}));
    } else if (Tableau)
        GenTableau(Sender, TSL, true, true);
    else
        GetRepresentSaisieHTML(Sender, TSL);
}

int TDVImage::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                       bool InTableau, int& Index)
{
    TDVPageHTML* page = PageContenu(PHtm, IdxPHtm);
    if (!page)
        return Index;
    QString zone;
    GetStyleAffichageInitial(zone);
    page->CorpsHTML.Add(zone);
    GetHTMLImage(Sender, page->CorpsHTML, InTableau, nullptr);
    // Closes the DIV that the zone text is expected to open, so the two additions go together.
    page->CorpsHTML.Add(QStringLiteral("</DIV>"));
    return Index;
}
