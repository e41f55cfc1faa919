/*
 * Keeps a catalogue of window looks and turns a look's name into the style sheet set on a window.
 * The catalogue is filled from XML, where LitXML walks the parser's flat list of tags with index
 * ranges, or from a binary stream, and is written back in either form. Its lists own their items,
 * and the items point back to their owner. Skin files are resolved against FFilename, which
 * therefore has to be set before parsing. FeuilleStyleSkin prefers a user skin of the catalogue to
 * the built-in table, and AppliqueSkin puts the result on the window.
 */
#include "entry/shell/trd_skinsconf.h"

#include "base/logfile.h"
#include "base/pathfunctions.h"
#include "base/programfolders.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "platform/clock.h"
#include "platform/fichiercompagnon.h"
#include "platform/sauvegardeatomique.h"
#include "platform/tdatetime.h"
#include "platform/tencoding.h"
#include "platform/tinifile.h"
#include "platform/tstringlist.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace {

// A skin's file, or its catalogue: the user's own settings (a link to it is
// followed), read only when a regular file and never waited on. Null when
// not read; what stood there goes to the log (the look falls back to the
// program's own).
QByteArray LitFichierSkin(const QString& fichier)
{
    QByteArray octets;
    TEtatCompagnon etat;
    // Callers tell failure from an empty file by isNull, so an empty file that was read is
    // returned as a non-null empty array.
    if (LitFichierOrdinaire(fichier, octets, TLien::Suivi, &etat))
        return octets.isNull() ? QByteArray("") : octets;
    // A file that is simply absent is not logged; one reported absent with a non-empty Vers still
    // is.
    if (etat.Nature != TNatureCompagnon::Absent || !etat.Vers.isEmpty())
        WriteLogLine(TexteRefusLecture(fichier, etat));
    return {};
}

const char kSkinEntete[] = "MFSKIN";

// Older catalogues were written without escaping; decoding only the five
// entities keeps a bare "&" of those files as it is.
QString SkinDecode(QString s)
{
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // "&amp;" has to come last: "&amp;lt;" then gives the text "&lt;", whereas decoding it first
    // would go on to produce "<".
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

QString SkinEncode(const QString& s)
{
    return s.toHtmlEscaped(); // &, <, > and " ; enough inside text and "…" values
}

// "25/12" or "25/12/2027"; a missing year is the clock's, a part that is not
// a number counts as 0 and an impossible date gives 0.
double SkinLitDate(const QString& texte)
{
    const QStringList parts = texte.trimmed().split(QLatin1Char('/'));
    auto part = [&](int i) {
        // A missing day or month becomes 0, which QDate refuses, so an empty text ends as 0, the
        // "not set" value.
        if (i >= parts.size())
            return 0;
        bool ok = false;
        const int v = parts.at(i).trimmed().toInt(&ok);
        return ok ? v : 0;
    };
    // Only the number of parts decides: "25/12" takes the current year, while "25/12/" has an
    // empty third part, hence year 0, and gives 0.
    const int annee = parts.size() > 2 ? part(2) : Today().year();
    const QDate d(annee, part(1), part(0));
    return d.isValid() ? DateToDouble(d) : 0.0;
}

// Writes day and month only, padded to two digits: 5 March becomes "05/03", which SkinLitDate
// reads as that day in the current year.
QString SkinEcritDate(double date)
{
    const QDate d = DoubleToDate(date);
    return QStringLiteral("%1/%2")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'));
}

QString SkinDossier(const QString& fichier)
{
    return fichier.isEmpty() ? QString() : QFileInfo(fichier).absolutePath();
}

// A path inside the catalogue's folder is written relative to it; any other
// stays as it is.
QString SkinRelatif(const QString& fichier, const QString& catalogue)
{
    const QString dossier = SkinDossier(catalogue);
    if (dossier.isEmpty())
        return fichier;
    // The slash closes the folder name, so with the catalogue in "C:/looks" the file
    // "C:/looks/a.skinres" becomes "a.skinres" while "C:/looks2/a.skinres" stays whole.
    const QString prefixe = dossier + QLatin1Char('/');
    if (fichier.startsWith(prefixe, Qt::CaseInsensitive))
        return fichier.mid(prefixe.size());
    return fichier;
}

// The parser gives a closing tag as an ordinary tag whose name starts with "/", so "</skin>" is
// matched as "/skin", without regard to case.
bool SkinEstFin(const TTag* t, const QString& nom)
{
    return t->TypeTag() == TTypeTag::ttTag &&
           t->Name().compare(QLatin1Char('/') + nom, Qt::CaseInsensitive) == 0;
}

bool SkinEstDebut(const TTag* t, const QString& nom)
{
    return t->TypeTag() == TTypeTag::ttTag && t->Name().compare(nom, Qt::CaseInsensitive) == 0;
}

// Index of the closing tag of the block opened at `debut`, or `fin`.
int SkinFinBloc(const T_TagParser& p, int debut, int fin, const QString& nom)
{
    // Takes the first closing tag of that name without counting nested blocks. An unclosed block
    // runs to `fin`, the end of its parent, so a search inside it cannot spill over into what
    // follows the parent.
    for (int i = debut + 1; i < fin; ++i)
        if (SkinEstFin(p.GetTag(i), nom))
            return i;
    return fin;
}

// Index of the first opening tag `nom` in [debut, fin), or -1. Unlike SkinFinBloc it also tests
// `debut` itself, so callers pass the index after the enclosing tag. An empty or reversed range
// gives -1.
int SkinCherche(const T_TagParser& p, int debut, int fin, const QString& nom)
{
    for (int i = debut; i < fin; ++i)
        if (SkinEstDebut(p.GetTag(i), nom))
            return i;
    return -1;
}

// The first text inside the block `nom` found in [debut, fin).
QString SkinTexteBloc(const T_TagParser& p, int debut, int fin, const QString& nom)
{
    // An absent block and a block without text both give an empty string, so callers cannot tell
    // them apart.
    const int i = SkinCherche(p, debut, fin, nom);
    if (i < 0)
        return {};
    const int f = SkinFinBloc(p, i, fin, nom);
    for (int j = i + 1; j < f; ++j)
        if (p.GetTag(j)->TypeTag() == TTypeTag::ttText)
            return SkinDecode(p.GetTag(j)->Name());
    return {};
}

} // namespace

// ---------------------------------------------------------------- descriptions

void TRD_SkinItemDatasItem::LoadStream(TStream& block)
{
    // The fields come in the order SaveStream writes them. Each is read only while data is left,
    // so a shorter record leaves the remaining fields as they were.
    if (!block.AtEnd())
        FDateDeb = StreamReadDateTime(block);
    if (!block.AtEnd())
        FDateFin = StreamReadDateTime(block);
    if (!block.AtEnd())
        StreamReadUnicodeStr(block, FDescription);
}

void TRD_SkinItemDatasItem::SaveStream(TStream& block)
{
    StreamWriteDateTime(block, FDateDeb);
    StreamWriteDateTime(block, FDateFin);
    StreamWriteUnicodeStr(block, FDescription);
}

void TRD_SkinItemDatasItem::Init()
{
    TObjectWithStream::Init();
    FDateDeb = 0;
    FDateFin = 0;
    FDescription.clear();
}

void TRD_SkinItemDatasItem::Assign(const TRD_SkinItemDatasItem& source)
{
    FDateDeb = source.FDateDeb;
    FDateFin = source.FDateFin;
    FDescription = source.FDescription;
}

void TRD_SkinItemDatas::LoadItem(TStream& flx)
{
    // The item joins the list before it is read, so the list owns it even if the read stops early.
    TRD_SkinItemDatasItem* item = Add();
    item->LoadFromStream(flx);
}

void TRD_SkinItemDatas::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

// Appends an empty item and returns it for filling. The list owns it, and the pointer holds only
// as long as the item stays in the list.
TRD_SkinItemDatasItem* TRD_SkinItemDatas::Add()
{
    auto item = std::make_unique<TRD_SkinItemDatasItem>();
    // Taken before the move, which leaves `item` null.
    TRD_SkinItemDatasItem* p = item.get();
    TTypedListWithStream<TRD_SkinItemDatasItem>::Add(std::move(item));
    return p;
}

// Replaces the contents by copies of the source's items; FOwner stays that of this list. The
// source must be another list, since Clear runs before it is read.
void TRD_SkinItemDatas::Assign(const TRD_SkinItemDatas& source)
{
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        Add()->Assign(*source.Items(i));
}

TRD_SkinItemDatasItem* TRD_SkinItemDatas::SearchFirstDescriptionItem() const
{
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->FDescription.isEmpty())
            return Items(i);
    return nullptr;
}

// ---------------------------------------------------------------- skin

void TRD_SkinItem::LoadStream(TStream& block)
{
    // Same scheme as for the descriptions: fixed order, and a record that ends early leaves later
    // fields untouched. A new field therefore belongs at the end, here and in SaveStream. FOwner
    // is not stored; Add sets it.
    if (!block.AtEnd())
        StreamReadUnicodeStr(block, FOriginalName);
    if (!block.AtEnd())
        StreamReadUnicodeStr(block, FLibelle);
    if (!block.AtEnd())
        FDatas.LoadFromStream(block);
    if (!block.AtEnd())
        FUserSkin = StreamReadBool(block);
    if (!block.AtEnd())
        StreamReadUnicodeStr(block, FSkinFile);
    if (!block.AtEnd())
        StreamReadUnicodeStr(block, FImage);
}

void TRD_SkinItem::SaveStream(TStream& block)
{
    StreamWriteUnicodeStr(block, FOriginalName);
    StreamWriteUnicodeStr(block, FLibelle);
    FDatas.SaveToStream(block);
    StreamWriteBool(block, FUserSkin);
    StreamWriteUnicodeStr(block, FSkinFile);
    StreamWriteUnicodeStr(block, FImage);
}

void TRD_SkinItem::Init()
{
    TObjectWithStream::Init();
    FOriginalName.clear();
    FLibelle.clear();
    FImage.clear();
    FSkinFile.clear();
    FUserSkin = false;
    // The descriptions go too, but FOwner is kept, since the item still belongs to its catalogue.
    FDatas.Clear();
}

// Copies the contents and the descriptions but not FOwner, so a copy made by AddSkins keeps
// pointing to the catalogue that holds it.
void TRD_SkinItem::Assign(const TRD_SkinItem& source)
{
    FOriginalName = source.FOriginalName;
    FLibelle = source.FLibelle;
    FUserSkin = source.FUserSkin;
    FSkinFile = source.FSkinFile;
    FImage = source.FImage;
    FDatas.Assign(source.FDatas);
}

// ---------------------------------------------------------------- catalogue

void TRD_SkinsConf::LoadItem(TStream& flx)
{
    Add()->LoadFromStream(flx);
}

void TRD_SkinsConf::SaveItem(int index, TStream& flx)
{
    Items(index)->SaveToStream(flx);
}

void TRD_SkinsConf::LoadFromStream(TStream& flx)
{
    // Six bytes are compared because the header is stored without the terminating zero of
    // kSkinEntete.
    char entete[6] = {};
    if (flx.Read(entete, 6) != 6 || memcmp(entete, kSkinEntete, 6) != 0)
        return;
    const qint32 n = StreamReadInt32(flx);
    // The length comes from the stream, so it is checked against the bytes left before the
    // position moves. With 20 bytes left, 21 is refused and the items are kept as they were.
    if (n < 0 || n > flx.Size() - flx.Position())
        return;
    // Skips the reserved block whatever it holds: a length of 12 moves 12 bytes on, and the 0
    // written by SaveToStream moves nothing.
    flx.SetPosition(flx.Position() + n);
    TTypedListWithStream<TRD_SkinItem>::LoadFromStream(flx);
}

void TRD_SkinsConf::SaveToStream(TStream& flx)
{
    flx.Write(kSkinEntete, 6);
    StreamWriteInt32(flx, 0);
    TTypedListWithStream<TRD_SkinItem>::SaveToStream(flx);
}

TRD_SkinItem* TRD_SkinsConf::Add()
{
    auto item = std::make_unique<TRD_SkinItem>();
    TRD_SkinItem* p = item.get();
    // Both back pointers are set before the item enters the list. They stay valid because the item
    // lives on the heap and moving the unique_ptr does not change its address.
    p->FOwner = this;
    p->FDatas.FOwner = p;
    TTypedListWithStream<TRD_SkinItem>::Add(std::move(item));
    return p;
}

// Takes over an item built elsewhere, which must not be null, and re-points it and its
// descriptions to this catalogue.
int TRD_SkinsConf::Add(std::unique_ptr<TRD_SkinItem> item)
{
    item->FOwner = this;
    item->FDatas.FOwner = item.get();
    return TTypedListWithStream<TRD_SkinItem>::Add(std::move(item));
}

void TRD_SkinsConf::AddSkins(const QString& aFileName)
{
    // A separate catalogue does the reading, so relative names are resolved against that file's
    // folder while this catalogue keeps its own FFilename. A file that cannot be read adds
    // nothing.
    TRD_SkinsConf temp;
    temp.LoadFromXML(aFileName);
    AddSkins(temp);
}

void TRD_SkinsConf::AddSkins(const TRD_SkinsConf& skins)
{
    for (int i = 0; i < skins.Count(); ++i)
        Add()->Assign(*skins.Items(i));
}

void TRD_SkinsConf::Assign(const TRD_SkinsConf& source)
{
    Clear();
    AddSkins(source);
}

void TRD_SkinsConf::LoadFromXML(const QString& aFilename)
{
    Clear();
    if (aFilename.isEmpty())
        return;
    const QByteArray octets = LitFichierSkin(aFilename);
    if (octets.isNull())
        return;
    // Set only once the file has been read, and before LitXML, which resolves the skin files
    // against it.
    FFilename = aFilename;
    LitXML(QString::fromUtf8(octets));
}

void TRD_SkinsConf::LoadFromXMLFiles(const QStringList& fileNames)
{
    // The merged skins come from no single file, so no name is kept. The files are added in order
    // to what is already there; when a name occurs twice, GetSkinItem finds the earlier one.
    FFilename.clear();
    for (const QString& f : fileNames)
        AddSkins(f);
}

// Adds an item for each "skin" block between the "skins" tags, and does nothing without a "skins"
// tag. Every inner search is bounded by the end of its own block, so a skin without a label cannot
// pick up the next one's.
void TRD_SkinsConf::LitXML(const QString& texte)
{
    T_TagParser p;
    p.Parse(texte);
    const int racine = SkinCherche(p, 0, p.Count(), QStringLiteral("skins"));
    if (racine < 0)
        return;
    const int finRacine = SkinFinBloc(p, racine, p.Count(), QStringLiteral("skins"));
    int i = racine + 1;
    while ((i = SkinCherche(p, i, finRacine, QStringLiteral("skin"))) >= 0) {
        const int fin = SkinFinBloc(p, i, finRacine, QStringLiteral("skin"));
        const TTag* tag = p.GetTag(i);
        TRD_SkinItem* item = Add();
        const QString nom = SkinDecode(tag->GetValeur(QStringLiteral("name")));
        if (!nom.isEmpty()) {
            item->FOriginalName = nom;
            // Only the exact value "1" marks a user skin; an absent attribute or any other value
            // means a built-in one.
            item->FUserSkin = tag->GetValeur(QStringLiteral("userskin")) == QLatin1String("1");
            item->FLibelle = SkinTexteBloc(p, i + 1, fin, QStringLiteral("label"));
            const int fichier = SkinCherche(p, i + 1, fin, QStringLiteral("file"));
            if (fichier >= 0)
                item->FSkinFile = ResoutCheminFichier(
                    SkinDecode(p.GetTag(fichier)->GetValeur(QStringLiteral("name"))), FFilename);
            else if (item->FUserSkin)
                item->FSkinFile = ResoutCheminFichier(nom + QStringLiteral(".skinres"), FFilename);
            const int image = SkinCherche(p, i + 1, fin, QStringLiteral("image"));
            if (image >= 0)
                item->FImage = SkinDecode(p.GetTag(image)->GetValeur(QStringLiteral("name")));
            const int info = SkinCherche(p, i + 1, fin, QStringLiteral("info"));
            if (info >= 0) {
                const int finInfo = SkinFinBloc(p, info, fin, QStringLiteral("info"));
                int d = info + 1;
                while ((d = SkinCherche(p, d, finInfo, QStringLiteral("data"))) >= 0) {
                    const int finData = SkinFinBloc(p, d, finInfo, QStringLiteral("data"));
                    TRD_SkinItemDatasItem* desc = item->FDatas.Add();
                    // A missing date block gives an empty text, which SkinLitDate turns into 0,
                    // "not set".
                    desc->FDateDeb = SkinLitDate(SkinTexteBloc(p, d + 1, finData, QStringLiteral("datedeb")));
                    desc->FDateFin = SkinLitDate(SkinTexteBloc(p, d + 1, finData, QStringLiteral("datefin")));
                    desc->FDescription = SkinTexteBloc(p, d + 1, finData, QStringLiteral("description"));
                    // Goes on after the closing tag. If that was missing, finData equals finInfo,
                    // the next range is empty and the loop ends.
                    d = finData + 1;
                }
            }
        }
        i = fin + 1;
    }
}

bool TRD_SkinsConf::SaveToXML(const QString& aFilename)
{
    // Changed even if the write then fails, so later resolutions refer to the new file.
    FFilename = aFilename;
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skins>\n");
    for (int i = 0; i < Count(); ++i) {
        const TRD_SkinItem* it = Items(i);
        s += it->FUserSkin
                 ? QStringLiteral("<skin name=\"%1\" userskin=\"1\">\n").arg(SkinEncode(it->FOriginalName))
                 : QStringLiteral("<skin name=\"%1\">\n").arg(SkinEncode(it->FOriginalName));
        s += QStringLiteral("<label>%1</label>\n").arg(SkinEncode(it->FLibelle));
        // Paths are written relative to the new file where possible, so the catalogue and its
        // skins can be moved together. The path of a skin not marked as a user skin is not
        // written.
        if (it->FUserSkin && !it->FSkinFile.isEmpty())
            s += QStringLiteral("<file name=\"%1\" />\n")
                     .arg(SkinEncode(SkinRelatif(it->FSkinFile, aFilename)));
        if (!it->FImage.isEmpty())
            s +=
                QStringLiteral("<image name=\"%1\" />\n").arg(SkinEncode(SkinRelatif(it->FImage, aFilename)));
        if (it->FDatas.Count() > 0) {
            s += QStringLiteral("<info>\n");
            for (int d = 0; d < it->FDatas.Count(); ++d) {
                const TRD_SkinItemDatasItem* desc = it->FDatas.Items(d);
                s += QStringLiteral("<data>\n");
                // An unset date is left out, and its absence reads back as 0.
                if (desc->FDateDeb > 0)
                    s += QStringLiteral("<datedeb>%1</datedeb>\n").arg(SkinEcritDate(desc->FDateDeb));
                if (desc->FDateFin > 0)
                    s += QStringLiteral("<datefin>%1</datefin>\n").arg(SkinEcritDate(desc->FDateFin));
                s += QStringLiteral("<description>%1</description>\n").arg(SkinEncode(desc->FDescription));
                s += QStringLiteral("</data>\n");
            }
            s += QStringLiteral("</info>\n");
        }
        s += QStringLiteral("</skin>\n");
    }
    s += QStringLiteral("</skins>\n");
    // Written as UTF-8, as the declaration announces and LoadFromXML expects.
    return SauveFichierAtomique(aFilename, s.toUtf8());
}

// The lines show the labels but carry pointers to this catalogue's items, so the list must be
// filled again after the catalogue is cleared or reloaded.
void TRD_SkinsConf::LoadSkins(TStringList& skins) const
{
    skins.Clear();
    // A user skin under a built-in name is its own look: listed once, with
    // the user skins.
    for (const QString& nom : NomsSkinsIntegres())
        if (TRD_SkinItem* it = GetSkinItem(nom); it && !it->FUserSkin)
            skins.AddObject(it->FLibelle, it);
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->FUserSkin)
            skins.AddObject(Items(i)->FLibelle, Items(i));
}

void TRD_SkinsConf::UnLoadSkins(TStringList& skins)
{
    skins.Clear();
}

// Compares engine names without case and returns the first match, so a later duplicate is hidden.
// Null when the name is unknown.
TRD_SkinItem* TRD_SkinsConf::GetSkinItem(const QString& skinName) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->FOriginalName.compare(skinName, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

TRD_SkinItem* TRD_SkinsConf::GetSkinItem(const TStringList& skins, int index)
{
    // Accepts the -1 of an empty selection, or an index past the end, and answers null;
    // GetSkinName then gives an empty name.
    if (index < 0 || index >= skins.Count())
        return nullptr;
    return dynamic_cast<TRD_SkinItem*>(skins.Objects(index));
}

QString TRD_SkinsConf::GetSkinName(const TStringList& skins, int index)
{
    const TRD_SkinItem* it = GetSkinItem(skins, index);
    return it ? it->FOriginalName : QString();
}

// Finds the line through its item, because the line's own text is the label. Lines without a skin
// object are passed over; -1 when nothing matches.
int TRD_SkinsConf::IndexOfSkinOriginalName(const TStringList& skins, const QString& originalName)
{
    for (int i = 0; i < skins.Count(); ++i) {
        const TRD_SkinItem* it = GetSkinItem(skins, i);
        if (it && it->FOriginalName.compare(originalName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TRD_SkinItem* TRD_SkinsConf::IndexOfDate(double aDate) const
{
    // Drops the time of day by going through a date and back. The exact comparison below works
    // because SkinLitDate produces its values with the same DateToDouble.
    const double jour = DateToDouble(DoubleToDate(aDate));
    for (int i = 0; i < Count(); ++i)
        for (int d = 0; d < Items(i)->FDatas.Count(); ++d)
            if (Items(i)->FDatas.Items(d)->FDateDeb == jour)
                return Items(i);
    return nullptr;
}

// ---------------------------------------------------------------- ini record

void TRD_SkinIni::LoadFromIni(const TIniFile& ini, const QString& aSection)
{
    // Missing keys give the same values as the member initialisers, so an ini file without the
    // section behaves like a fresh record.
    FAuto = ini.ReadBool(aSection, QStringLiteral("AUTO"), true);
    FSkinName = ini.ReadString(aSection, QStringLiteral("SKINNAME"), QStringLiteral("office2010blue"));
}

void TRD_SkinIni::LoadFromIni(const QString& fileName)
{
    TIniFile ini(fileName);
    LoadFromIni(ini, FSection);
}

void TRD_SkinIni::SaveToIni(TIniFile& ini, const QString& aSection) const
{
    ini.WriteBool(aSection, QStringLiteral("AUTO"), FAuto);
    ini.WriteString(aSection, QStringLiteral("SKINNAME"), FSkinName);
}

void TRD_SkinIni::SaveToIni(const QString& fileName) const
{
    TIniFile ini(fileName);
    SaveToIni(ini, FSection);
    // Only this overload calls UpdateFile; with the ones given a TIniFile, that is left to the
    // caller.
    ini.UpdateFile();
}

// ---------------------------------------------------------------- looks

namespace {

// One built-in look: its engine name, then the colours FeuilleStyleSkin uses for the general
// background, the bars, the text, and selected or hovered items.
struct SkinTheme
{
    const char* nom;
    const char* fond;
    const char* barre;
    const char* texte;
    const char* accent;
};

// Our own colour sets under the engine names the stored settings use.
const SkinTheme kSkinThemes[] = {
    {"black", "#303030", "#202020", "#f0f0f0", "#5a5a5a"},
    {"blue", "#dbe6f4", "#c4d5ec", "#1e395b", "#8db2e3"},
    {"office2007blue", "#d5e4f2", "#bfdbff", "#15428b", "#8db2e3"},
    {"office2007silver", "#eef0f4", "#dde1e7", "#2b2b2b", "#a5acb5"},
    {"office2010black", "#595959", "#444444", "#f2f2f2", "#8c8c8c"},
    {"office2010blue", "#dfe9f5", "#cfddee", "#1e395b", "#9ebbe2"},
    {"office2010silver", "#f1f2f4", "#e1e4e8", "#3b3b3b", "#b7bcc4"},
    {"seven", "#f0f4f9", "#dae5f3", "#1b1b1b", "#7eb4ea"},
};

} // namespace

QStringList NomsSkinsIntegres()
{
    QStringList noms;
    for (const SkinTheme& t : kSkinThemes)
        noms << QString::fromLatin1(t.nom);
    // LoadSkins lists the built-in skins in this order, so it does not depend on the order of the
    // table.
    noms.sort(Qt::CaseInsensitive);
    return noms;
}

QString FeuilleStyleSkin(const QString& name, const TRD_SkinsConf* catalogue)
{
    if (catalogue) {
        const TRD_SkinItem* it = catalogue->GetSkinItem(name);
        if (it && it->FUserSkin) {
            // Returned even when empty: a user skin whose file cannot be read does not fall back
            // to the built-in look of the same name.
            return QString::fromUtf8(LitFichierSkin(it->FSkinFile));
        }
    }
    for (const SkinTheme& t : kSkinThemes)
        if (name.compare(QLatin1String(t.nom), Qt::CaseInsensitive) == 0)
            return QStringLiteral("QWidget { background-color: %1; color: %3; }\n"
                                  "QToolBar, QMenuBar, QTabBar::tab { background-color: %2; color: %3; }\n"
                                  "QTabBar::tab:selected, QToolButton:hover, QPushButton:hover { "
                                  "background-color: %4; }\n"
                                  "QLineEdit, QComboBox, QListView, QTableView { background-color: white; "
                                  "color: black; }")
                .arg(QLatin1String(t.fond), QLatin1String(t.barre), QLatin1String(t.texte),
                     QLatin1String(t.accent));
    return {};
}

bool AppliqueSkin(const QString& name, QWidget& fenetre, const TRD_SkinsConf* catalogue)
{
    const QString feuille = FeuilleStyleSkin(name, catalogue);
    // Tested before the window is touched. A user skin whose file is empty counts as unavailable
    // too.
    if (feuille.isEmpty())
        return false;
    fenetre.setStyleSheet(feuille);
    // Records the name as the caller spelled it, next to the style sheet it produced.
    fenetre.setProperty("skinName", name);
    return true;
}

QString GetDossierSkinsCommun()
{
    const QString commun = GetDossierCommun();
    if (commun.isEmpty())
        return {};
    // No separator is inserted, so the common folder has to bring its own final one.
    return QStringLiteral("%1Skins\\").arg(commun);
}
