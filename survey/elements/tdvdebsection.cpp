/*
 * Lays out a stretch of a page in columns, as an HTML table of one row. The section start opens
 * the table and the first cell, a column break closes a cell so that the next can open, and the
 * section end closes the table. GetHTML2 of the start drives this: it walks the document from its
 * own position, lets the elements inside write themselves, and leaves the shared index on the
 * section end. During Actualise the start records itself as the current section in the structure
 * information, where breaks and end look up their container, and the end clears it.
 */
#include "survey/elements/tdvdebsection.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/format.h"
#include "base/streamio.h"
#include "base/webtext.h"
#include "platform/tclassregistry.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjinfostructuredv.h"

namespace {

const QString SSection = QStringLiteral("Section");
const QString SSautCol = QStringLiteral("Saut de colonne");
const QString SFinSection = QStringLiteral("Fin de section");
// Before this version an empty column list was followed by no cell spacing,
// and a list length of -1 meant an empty list.
constexpr double VersionEspacementSection = 2.14;
// Before this version the section end stored its field name.
constexpr double VersionSansNomFinSection = 2.32;
// Bytes that one column setting takes in the stream: two 32-bit integers and a boolean, 4 + 4 + 1.
// It must change with TModifCol::SaveToStream, or the list length stored by the section becomes
// wrong.
constexpr int TailleModifCol = 9;

} // namespace

// ---- column setting ------------------------------------------------------------------------------

void TModifCol::LoadFromStream(TStream& Flx)
{
    // Reading may stop between two fields; those that are absent keep the values the object
    // already had.
    if (Flx.AtEnd())
        return;
    NumCol = StreamReadInt32(Flx);
    if (Flx.AtEnd())
        return;
    TailleCol = StreamReadInt32(Flx);
    if (Flx.AtEnd())
        return;
    UniteR = StreamReadBool(Flx);
}

void TModifCol::SaveToStream(TStream& Flx) const
{
    StreamWriteInt32(Flx, NumCol);
    StreamWriteInt32(Flx, TailleCol);
    StreamWriteBool(Flx, UniteR);
}

// Opens the cell of a column, counted from 0. The setting is taken by its position in Specif and
// not by its NumCol, and a column without one uses the width and unit of the section. With
// settings for two columns, column 2 falls back to TLarge and UniteS. A width of 30 gives
// WIDTH="30" in pixels and WIDTH="30%" otherwise.
void GenCelluleColonneSection(const TDVDebSection& Section, int Colonne, TStringList& Lignes)
{
    if (!Section.CheckLarge) {
        Lignes.Add(QStringLiteral("<TD ALIGN=LEFT VALIGN=TOP>"));
        return;
    }
    const TModifCol* entree = Colonne >= 0 && Colonne < static_cast<int>(Section.Specif.size())
                                  ? Section.Specif[static_cast<size_t>(Colonne)].get()
                                  : nullptr;
    const qint32 largeur = entree ? entree->TailleCol : Section.TLarge;
    const bool pixels = entree ? entree->UniteR : Section.UniteS;
    if (pixels)
        Lignes.Add(Format(QStringLiteral("<TD WIDTH=\"%d\" ALIGN=LEFT VALIGN=TOP>"), {largeur}));
    else
        Lignes.Add(Format(QStringLiteral("<TD WIDTH=\"%d%s\" ALIGN=LEFT VALIGN=TOP>"),
                          {largeur, QStringLiteral("%")}));
}

// ---- section start -------------------------------------------------------------------------------

void TDVDebSection::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SSection);
    FIsContainer = true;
    FCaptionBouton = QStringLiteral("...");
    NbCol = 1;
    TBordV = 0;
    CheckV = false;
    TLarge = 0;
    CheckLarge = false;
    UniteS = true;
    AdrsImg.clear();
    CheckImg = false;
    CouleurSect = 0xFFFFFF;
    UseCouleurDeFond = false;
    Specif.clear();
    TailleSection = -1;
    IsTaillePcent = true;
    // -1 means not set: GetHTML then leaves the attribute out and the browser decides, whereas 0
    // is written and removes the spacing.
    CellSpacing = -1;
    CellPadding = -1;
}

QString TDVDebSection::GetTypeObjet() const
{
    return SSection;
}

int TDVDebSection::IndexOfNoCol(qint32 NumCol_) const
{
    // Searches by stored column number, which need not equal the position in the list; the first
    // match wins.
    for (size_t i = 0; i < Specif.size(); ++i)
        if (Specif[i]->NumCol == NumCol_)
            return static_cast<int>(i);
    return -1;
}

void TDVDebSection::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteInt32(Flx, NbCol);
    StreamWriteInt32(Flx, TBordV);
    StreamWriteInt32(Flx, TLarge);
    StreamWriteBool(Flx, CheckV);
    StreamWriteBool(Flx, CheckImg);
    StreamWriteBool(Flx, CheckLarge);
    StreamWriteBool(Flx, UniteS);
    StreamWriteAnsiStr(Flx, AdrsImg);
    StreamWriteInt32(Flx, CouleurSect);
    // The length counts bytes, not settings: three settings store 27. LoadStream relies on it to
    // find the end of the list.
    StreamWriteInt32(Flx, static_cast<qint32>(Specif.size() * TailleModifCol));
    for (const auto& entree : Specif)
        entree->SaveToStream(Flx);
    StreamWriteInt32(Flx, CellSpacing);
    StreamWriteInt32(Flx, CellPadding);
    StreamWriteInt32(Flx, TailleSection);
    StreamWriteBool(Flx, IsTaillePcent);
    StreamWriteBool(Flx, UseCouleurDeFond);
}

void TDVDebSection::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    l.Int(NbCol);
    l.Int(TBordV);
    l.Int(TLarge);
    l.Bool(CheckV);
    l.Bool(CheckImg);
    l.Bool(CheckLarge);
    l.Bool(UniteS);
    l.Ansi(AdrsImg);
    l.Int(CouleurSect);
    const bool ancien = GetVersion() < VersionEspacementSection;
    qint32 longueur = 0;
    l.Int(longueur);
    if (ancien && longueur == -1)
        longueur = 0;
    // The list ends where its length says, or with the record: a damaged
    // length never reads past the bytes that are there.
    const qint64 fin = Flx.Position() + qMax<qint64>(longueur, 0);
    Specif.clear();
    // Each pass reads one setting, so a length of 18 gives two. A null length gives an empty list.
    while (!Flx.AtEnd() && Flx.Position() < fin) {
        auto entree = std::make_unique<TModifCol>();
        entree->LoadFromStream(Flx);
        Specif.push_back(std::move(entree));
    }
    // Such a record has no spacing field. Reading one would take the padding for the spacing and
    // shift the fields that follow.
    if (ancien && longueur == 0)
        CellSpacing = 0;
    else
        l.Int(CellSpacing);
    l.Int(CellPadding);
    l.Int(TailleSection);
    l.Bool(IsTaillePcent);
    l.Bool(UseCouleurDeFond);
}

void TDVDebSection::ReInit()
{
    TObjetDV::ReInit();
    IDocumentDV* document = DocumentDV();
    // The section takes the document's background colour only when that option is among the
    // changes; otherwise it keeps its own.
    if (document && document->OptChanges().testFlag(TOptChange::topCouleurDeFond))
        CouleurSect = document->CouleurDeFond();
}

void TDVDebSection::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    IODV.ObjInfoStructureDV().SetSection(this);
}

void TDVDebSection::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    // GetHTML names the background picture without its folder, so the file has to be copied along
    // with the page. An empty or missing file is skipped, and CheckImg plays no part here.
    if (FileExists(AdrsImg))
        Copies.CopieDans(AdrsImg, Path, false);
}

void TDVDebSection::CreePropAppli()
{
    Propriete().GetPropAppli(QStringLiteral("TPropAppliOMRDebSection"));
}

void TDVDebSection::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVDebSection*>(&Source);
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    NbCol = s->NbCol;
    TBordV = s->TBordV;
    CheckV = s->CheckV;
    TLarge = s->TLarge;
    CheckLarge = s->CheckLarge;
    UniteS = s->UniteS;
    AdrsImg = s->AdrsImg;
    CheckImg = s->CheckImg;
    CouleurSect = s->CouleurSect;
    UseCouleurDeFond = s->UseCouleurDeFond;
    // The settings are duplicated one by one because each section owns its own; changing the copy
    // leaves the source as it was.
    ClearSpecif();
    for (const auto& entree : s->Specif)
        Specif.push_back(std::make_unique<TModifCol>(*entree));
    TailleSection = s->TailleSection;
    IsTaillePcent = s->IsTaillePcent;
    CellSpacing = s->CellSpacing;
    CellPadding = s->CellPadding;
}

// Opens the table and its row but no cell: GetHTML2 adds the first one. Optional attributes appear
// only when their setting is on, so a size of 80 in percent with a border of 1 gives WIDTH="80%"
// BORDER=1.
void TDVDebSection::GetHTML(TObject*, TStringList& TSL, bool)
{
    QString table = QStringLiteral("<TABLE");
    if (TailleSection > 0)
        table += IsTaillePcent ? Format(QStringLiteral(" WIDTH=\"%d%%\""), {TailleSection})
                               : Format(QStringLiteral(" WIDTH=\"%d\""), {TailleSection});
    if (CheckV)
        table += Format(QStringLiteral(" BORDER=%d"), {TBordV});
    if (CheckImg)
        table += Format(QStringLiteral(" BACKGROUND=\"%s\""), {ExtractFileName(AdrsImg)});
    if (UseCouleurDeFond)
        table += Format(QStringLiteral(" BGCOLOR=\"%s\""), {CouleurEnHexa(CouleurSect)});
    if (CellPadding >= 0)
        table += Format(QStringLiteral(" CELLPADDING=%d"), {CellPadding});
    if (CellSpacing >= 0)
        table += Format(QStringLiteral(" CELLSPACING=%d"), {CellSpacing});
    TSL.Add(table + QLatin1Char('>'));
    TSL.Add(QStringLiteral("<TR>"));
}

// Index must come in as the position of this section, because the table is opened when the walk
// meets the section itself. It goes out on the section end, from where the caller steps to the
// next element.
int TDVDebSection::GetHTML2(TObject*, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                            QList<TObject*>* LDV, bool, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    TDVPageHTML* page = PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count() ? PHtm->GetItem(IdxPHtm) : nullptr;
    // Without a page to write to or a document to walk, nothing is written and the index does not
    // move.
    if (!page || !document)
        return Index;
    TStringList& corps = page->CorpsHTML;
    int colonne = 0;
    int i = Index;
    const int dernier = document->Count() - 1;
    while (i < dernier) {
        TObjetDV* element = document->GetObjetDV(i);
        if (InheritsFrom(element, QStringLiteral("TDVFinSection")))
            break;
        if (element == this) {
            GetHTML(this, corps, false);
            GenCelluleColonneSection(*this, 0, corps);
        } else if (InheritsFrom(element, QStringLiteral("TDVSautCol"))) {
            // The break closes the current cell; the section opens the next one, as it alone knows
            // the widths. With two columns, the first break opens column 1 and a second break
            // opens none.
            element->GetHTML(this, corps, true);
            ++colonne;
            // Breaks beyond the column count open nothing: what follows
            // stands outside any cell until the section ends.
            if (colonne < NbCol)
                GenCelluleColonneSection(*this, colonne, corps);
        } else if (element) {
            element->SetTLDVPageHTML(PHtm, IdxPHtm);
            // An element that spans several others returns the position of its last one. A nested
            // section thus consumes its own end, and the first end met by this loop belongs to
            // this section.
            i = element->GetHTML2(this, PHtm, IdxPHtm, TLQParTheme, LDV, false, i);
        }
        ++i;
    }
    if (i < dernier)
        document->GetObjetDV(i)->GetHTML(this, corps, false);
    Index = i;
    return Index;
}

// ---- column break --------------------------------------------------------------------------------

void TDVSautCol::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SSautCol);
    FState = TChampsStringState::ssInvisible;
    FIsSautContainer = true;
}

QString TDVSautCol::GetTypeObjet() const
{
    return SSautCol;
}

TObjetDV* TDVSautCol::GetContainer() const
{
    return FObjInfoStructure ? FObjInfoStructure->Section() : nullptr;
}

void TDVSautCol::GetHTML(TObject*, TStringList& TSL, bool Tableau)
{
    // Outside a table there is no cell to close, so the break writes nothing.
    if (Tableau)
        TSL.Add(QStringLiteral("</TD>"));
}

int TDVSautCol::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                         bool InTableau, int& Index)
{
    // Used when the break writes itself; the walk of a section calls GetHTML directly. A break is
    // a single element, so the index is returned unchanged.
    if (PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count())
        GetHTML(Sender, PHtm->GetItem(IdxPHtm)->CorpsHTML, InTableau);
    return Index;
}

// ---- section end ---------------------------------------------------------------------------------

QString TDVFinSection::GetTypeObjet() const
{
    return SFinSection;
}

TObjetDV* TDVFinSection::GetContainer() const
{
    return FObjInfoStructure ? FObjInfoStructure->Section() : nullptr;
}

void TDVFinSection::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // The same version test governs LoadStream. Both must agree, or the name would be missing or
    // left unread.
    if (GetVersion() < VersionSansNomFinSection)
        StreamWriteAnsiStr(Flx, FieldName());
}

void TDVFinSection::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    if (Flx.AtEnd() || GetVersion() >= VersionSansNomFinSection)
        return;
    QString nom;
    StreamReadAnsiStr(Flx, nom);
    // The stored name becomes the field name again; in newer records the name set before loading
    // stays.
    LeTexte(nom);
}

void TDVFinSection::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // Gives the section start a link to its end. This comes before the current section is cleared,
    // and an end without a section links nothing.
    if (TObjetDV* section = FObjInfoStructure ? FObjInfoStructure->Section() : nullptr)
        section->GetObjInfoStructure()->SetFinContainer(this);
    // Elements updated after this one stand in no section.
    IODV.ObjInfoStructureDV().SetSection(nullptr);
}

void TDVFinSection::GetHTML(TObject*, TStringList& TSL, bool)
{
    // Closes, innermost first, the last cell, then the row and table opened by GetHTML of the
    // section start.
    TSL.Add(QStringLiteral("</TD>"));
    TSL.Add(QStringLiteral("</TR>"));
    TSL.Add(QStringLiteral("</TABLE>"));
}
