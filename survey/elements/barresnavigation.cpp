/*
 * Writes two survey page elements: a navigation bar built from an HTML image map kept in a
 * separate file, and a progress bar that shows a percentage and a picture. For the navigation bar,
 * TraiteHTML parses the map file and notes the tag positions of the image, the map and its areas.
 * GetHTML2 later parses the same file again and uses those positions to copy the tags into the
 * page body, with the links replaced by the zones' actions. It therefore writes nothing until a
 * TraiteHTML call has found a usable map. The progress bar needs no such preparation and works
 * from its current page number and the document's page count.
 */
#include "survey/elements/barresnavigation.h"

#include "base/fileoperations.h"
#include "base/format.h"
#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/tagsearches.h"
#include "base/ttagparserhtml.h"
#include "base/webtext.h"
#include "platform/exception.h"
#include "platform/winpath.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/model/dvstextes.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"

#include <QFile>

namespace {

// Both texts are used twice: passed to LeTexte in Init and returned by GetTypeObjet.
const QString SBarreNavigation = QStringLiteral("Barre de navigation");
const QString SBarreProgression = QStringLiteral("Barre de progression");

// The link of each navigation action of the bar (the bit of value 128 is
// not part of the action).
QString HrefAction(qint32 action, bool& connue)
{
    // The position in this table is the action number, so the order of the entries must not
    // change. Action 0 gives a link of one space.
    static const char* const liens[] = {" ",
                                        "javascript:_abandonner()",
                                        "javascript:_effacer()",
                                        "javascript:_precedent()",
                                        "javascript:_recalculer()",
                                        "javascript:_sommaire()",
                                        "javascript:_suivant()",
                                        "javascript:_suspendre()",
                                        "javascript:_valider()"};
    // Bit 128 is cleared before the lookup: 134 becomes 6 and gives _suivant(). A negative number
    // or one above 8 leaves `connue` false, and the caller then keeps the link from the map file.
    const qint32 a = action & ~128;
    connue = a >= 0 && a < 9;
    return connue ? QString::fromLatin1(liens[a]) : QString();
}

// A relative name made absolute against a folder, "\" and "/" both taken as
// separators, "." and ".." steps resolved; the folder's separator is kept.
QString CheminAbsoluMap(const QString& dossier, const QString& nom)
{
    // A name with a drive or a leading separator is already absolute and comes back untouched,
    // separators included.
    if (HasDrive(nom) || (!nom.isEmpty() && IsPathDelimiter(nom.at(0))))
        return nom;
    const QChar sep = dossier.contains(u'\\') ? u'\\' : u'/';
    QString tout = dossier + nom;
    tout.replace(u'/', sep).replace(u'\\', sep);
    // The split below drops empty parts, so a leading separator has to be remembered here and put
    // back at the end.
    const bool racine = tout.startsWith(sep);
    QStringList parties;
    for (const QString& p : tout.split(sep, Qt::SkipEmptyParts)) {
        if (p == QLatin1String("."))
            continue;
        // Folder "C:\a\b\" with "../img/x.png" gives "C:\a\img\x.png": the ".." removes "b". A
        // ".." with nothing before it to remove is kept as a part.
        if (p == QLatin1String("..") && !parties.isEmpty())
            parties.removeLast();
        else
            parties << p;
    }
    return (racine ? QString(sep) : QString()) + parties.join(sep);
}

} // namespace

// ---- navigation bar --------------------------------------------------------------------------------------

void TDVBarreNavigation::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FState = TChampsStringState::ssInvisible;
    LeTexte(SBarreNavigation);
    FFichierMap.clear();
    IdxImage = idxMap = -1;
}

QString TDVBarreNavigation::GetTypeObjet() const
{
    return SBarreNavigation;
}

// Zone numbers are unique when added here: a number already present returns its index, and its
// stored action stays as it was.
int TDVBarreNavigation::AddZone(qint32 NoZone, qint32 Act, qint32 IdxParser)
{
    const int i = FZones.IndexOf1(NoZone);
    return i >= 0 ? i : FZones.Add(NoZone, Act, IdxParser);
}

void TDVBarreNavigation::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteAnsiStr(Flx, FFichierMap);
    // Only the zone number and action are written. The third value, the area's tag position,
    // depends on the map file and is worked out again by TraiteHTML after loading.
    StreamWriteInt32(Flx, FZones.Count());
    for (int i = 0; i < FZones.Count(); ++i) {
        StreamWriteInt32(Flx, FZones.GetEntier1(i));
        StreamWriteInt32(Flx, FZones.GetEntier2(i));
    }
}

void TDVBarreNavigation::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    l.Ansi(FFichierMap);
    qint32 n = 0;
    l.Int(n);
    // Each zone takes 8 bytes; older writers may cut the last ones, but a
    // count far beyond the bytes left is damage.
    if (n < 0 || n > Flx.Remaining() / 8 + 1024)
        throw EReadError(SReadError);
    FZones.Clear();
    qint32 zone = 0;
    qint32 action = 0;
    for (qint32 i = 0; i < n; ++i) {
        l.Int(zone);
        l.Int(action);
        // A repeated zone number in the stream adds no second entry; the first one read wins. The
        // 0 is a placeholder that TraiteHTML replaces for zones that have an area.
        AddZone(zone, action, 0);
    }
    // The result is ignored, so an element whose map file cannot be read still loads.
    TraiteHTML();
}

bool TDVBarreNavigation::ChargeMap(TTagParserHTML& Parser) const
{
    return !FFichierMap.isEmpty() && Parser.LoadFromFile(ResolveExistingPath(FFichierMap), true);
}

// Looks for the first image with a usemap value, then the map of that name, then its areas; true
// only when at least one area is found. If the file cannot be loaded, the earlier positions are
// left alone; once it is loaded they are reset to -1 and set again only on full success.
bool TDVBarreNavigation::TraiteHTML()
{
    TTagParserHTML parser;
    if (!ChargeMap(parser))
        return false;
    IdxImage = idxMap = -1;
    QList<int> aires;
    int img = -1;
    QString nomMap;
    for (int i = ChercheIMG(parser, 0); i >= 0; i = ChercheIMG(parser, i + 1)) {
        const TTag* t = parser.GetTag(i);
        const int p = t->IndexOfName(QStringLiteral("usemap"));
        if (p < 0 || !t->GetParam(p).contains(u'='))
            continue;
        const QString ligne = t->GetParam(p);
        nomMap = EnleveGuillemets(ligne.mid(ligne.indexOf(u'=') + 1).trimmed());
        // usemap refers to the map as "#name" while the map's own name has no "#", so it is
        // dropped before the two are compared.
        if (nomMap.startsWith(u'#'))
            nomMap.remove(0, 1);
        img = i;
        break;
    }
    if (img >= 0) {
        int map = -1;
        // The search starts at the image, so a map placed before it in the file is not found.
        for (int i = ChercheMAP(parser, img); i >= 0; i = ChercheMAP(parser, i + 1))
            if (parser.GetTag(i)->GetValeur(QStringLiteral("name")).compare(nomMap, Qt::CaseInsensitive) ==
                0) {
                map = i;
                break;
            }
        const int fin = map >= 0 ? ChercheFinMAP(parser, map) : -1;
        if (fin >= 0) {
            for (int i = map + 1; i < fin; ++i)
                if (parser.GetTag(i)->TypeTag() == TTypeTag::ttTag &&
                    parser.GetTag(i)->Name().compare(QLatin1String("AREA"), Qt::CaseInsensitive) == 0)
                    aires << i;
            if (!aires.isEmpty()) {
                IdxImage = img;
                idxMap = map;
                // The picture's name is relative to the map file's folder, not to the survey
                // document.
                const QString src = parser.GetTag(img)->GetValeur(QStringLiteral("SRC"));
                FichierImage = src.isEmpty() ? QString() : CheminAbsoluMap(ExtractFilePath(FFichierMap), src);
            }
        }
    }
    // Zones and areas are paired by position, the first zone with the first area. With 5 zones and
    // 3 areas, the last two zones keep their old third value.
    for (int i = 0; i < FZones.Count() && i < aires.size(); ++i)
        FZones.SetEntier3(i, aires[i]);
    return !aires.isEmpty();
}

void TDVBarreNavigation::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    if (const auto* s = dynamic_cast<const TDVBarreNavigation*>(&Source)) {
        FFichierMap = s->FFichierMap;
        FZones.Clear();
        for (int i = 0; i < s->FZones.Count(); ++i)
            FZones.Add(s->FZones.GetEntier1(i), s->FZones.GetEntier2(i), s->FZones.GetEntier3(i));
    }
}

void TDVBarreNavigation::GetFichierAttached(TStringList& TSL)
{
    TSL.Add(FichierImage);
}

// Writes nothing: the bar is produced only through GetHTML2, which has the target page at hand.
void TDVBarreNavigation::GetHTML(TObject*, TStringList&, bool) {}

int TDVBarreNavigation::GetHTML2(TObject*, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                                 bool, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    if (!PHtm || IdxPHtm < 0 || IdxPHtm >= PHtm->Count())
        return Index;
    TTagParserHTML parser;
    // The positions come from an earlier parse and the file may have become shorter since, hence
    // the check against the new tag count.
    if (IdxImage < 0 || idxMap < 0 || !ChargeMap(parser) || IdxImage >= parser.Count() ||
        idxMap >= parser.Count())
        return Index;
    TStringList lignes;
    TTag* img = parser.GetTag(IdxImage);
    // The generated page refers to the picture by its bare name, because CopieImage puts it in the
    // document's folder. The change is made on the local parser's tag, not in the map file.
    if (img->IndexOfName(QStringLiteral("SRC")) >= 0)
        img->SetValeur(QStringLiteral("SRC"), ExtractFileName(FichierImage));
    lignes.Add(QStringLiteral("<DIV align=\"center\">"));
    lignes.Add(img->Text());
    lignes.Add(QStringLiteral("</DIV>"));
    const int fin = ChercheFinMAP(parser, idxMap);
    int k = 0;
    // Copies everything from the map tag to its closing tag inclusive, or to the end of the file
    // when no closing tag is found.
    for (int i = idxMap; i < parser.Count() && (fin < 0 || i <= fin); ++i) {
        TTag* t = parser.GetTag(i);
        if (t->TypeTag() == TTypeTag::ttTag &&
            t->Name().compare(QLatin1String("AREA"), Qt::CaseInsensitive) == 0) {
            if (k < FZones.Count() && t->IndexOfName(QStringLiteral("href")) >= 0) {
                bool connue = false;
                const QString href = HrefAction(FZones.GetEntier2(k), connue);
                if (connue)
                    t->SetValeur(QStringLiteral("href"), u'"' + href + u'"');
            }
            // Counts an area even when it has no href or no zone, so that later areas stay paired
            // with the right zones, in the same order as in TraiteHTML.
            ++k;
        }
        lignes.Add(t->Text());
    }
    PHtm->GetItem(IdxPHtm)->CorpsHTML.AddStrings(lignes);
    CopieImage(FichierImage);
    return Index;
}

void TDVBarreNavigation::CopieImage(const QString& Fichier)
{
    // A name without a folder, which includes an empty one, has no separate source to copy from;
    // without a document there is no target folder.
    if (ExtractFileName(Fichier).compare(Fichier, Qt::CaseInsensitive) == 0 || !DocumentDV())
        return;
    if (FileExists(Fichier))
        CopieFichierGenere(Fichier, ExtractFilePath(DocumentDV()->Fichier()) + ExtractFileName(Fichier),
                           false);
}

// ---- progress bar ----------------------------------------------------------------------------------------

void TDVBarreProgression::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SBarreProgression);
    ListeBarres.Clear();
    PageEnCours = 1;
}

QString TDVBarreProgression::GetTypeObjet() const
{
    return SBarreProgression;
}

void TDVBarreProgression::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    EcritListeAnsi(Flx, ListeBarres);
}

void TDVBarreProgression::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    ListeBarres.Clear();
    LecteurChamps(Flx).ListeAnsi(ListeBarres);
}

void TDVBarreProgression::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    // A copy of notes only stops after the inherited part; the picture list is taken over only for
    // the other kinds of copy.
    if (TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    if (const auto* s = dynamic_cast<const TDVBarreProgression*>(&Source))
        ListeBarres.Assign(s->ListeBarres);
}

void TDVBarreProgression::GetHTML(TObject*, TStringList& TSL, bool)
{
    IDocumentDV* document = DocumentDV();
    // At least one page is assumed, which keeps both divisions by n below from dividing by zero.
    const int n = document ? qMax(1, document->GetPageCount()) : 1;
    TSL.Add(QStringLiteral("<TABLE BORDER=\"0\" WIDTH=\"100%\" CELLPADDING=\"0\" CELLSPACING=\"0\">"));
    // The current page counts as done here: page 2 of 3 shows 67 %, and the last page shows 100 %.
    const qint64 pourcent = ArrondiAuPair(PageEnCours * 100.0 / n);
    TSL.Add(QStringLiteral("<TR><TD align=\"center\">"));
    TSL.Add(FormatTextePoliceHTML(
        *Font, TexteVersHTML(QString::number(pourcent) + QStringLiteral(" %"), false, false)));
    TSL.Add(QStringLiteral("</TD></TR>"));
    TSL.Add(QStringLiteral("<TR><TD align=\"center\">"));
    QString image;
    if (document && ListeBarres.Count() > 0) {
        const int c = ListeBarres.Count();
        // Unlike the percentage, the picture depends on the pages before the current one, so page
        // 1 gets the first picture. With 4 pictures and 3 pages, page 3 gives 4 x 2 / 3 = 2.67,
        // rounded to index 3.
        const qint64 i = ArrondiAuPair(static_cast<double>(c) * (PageEnCours - 1) / n);
        // Rounding can go past the list: 2 pictures on page 10 of 10 give 1.8, rounded to 2, which
        // is brought back to index 1.
        image = ListeBarres[i > c - 1 ? c - 1 : (i < 0 ? 0 : static_cast<int>(i))];
    }
    TSL.Add(Format(QStringLiteral("<IMG SRC=\"%s\">"), {image}));
    TSL.Add(QStringLiteral("</TD></TR>"));
    TSL.Add(QStringLiteral("</TABLE>"));
}

int TDVBarreProgression::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*,
                                  QList<TObject*>*, bool InTableau, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    if (!PHtm || IdxPHtm < 0 || IdxPHtm >= PHtm->Count())
        return Index;
    // A reference to the page's own body, so GetHTML appends straight to the page.
    TStringList& corps = PHtm->GetItem(IdxPHtm)->CorpsHTML;
    GetHTML(Sender, corps, InTableau);
    // Line breaks follow the bar only when it stands alone, not when it is written inside a table.
    if (!InTableau)
        AjouteSautsDeLigne(corps);
    return Index;
}
