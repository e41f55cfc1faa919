/*
 * Holds the state of a theme: its defaults, its storage, its place in the document's structure,
 * its copies and its export to the classic questionnaire. The field name is derived from the
 * title, so it is computed again whenever the title is set, loaded or updated. Picture names are
 * kept as stored and resolved through the document when read. The password switch also drives the
 * page-break flag, and the update moves the page count on for such a theme.
 */
#include "survey/elements/tdvtheme.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/fontfunctions.h"
#include "base/textfunctions.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/exportvultarconteneur.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourceselements.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

namespace {
// Documents before this version stored the title inside the theme block.
constexpr double VersionSansTitreTheme = 2.32;
// Before this minor version a theme font equal to the document's was not
// marked as the default one.
constexpr quint32 MineurPoliceThemeMarquee = 119;
} // namespace

void TDVTheme::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    IsExpanded = true;
    UseShowHideTheme = false;
    FImageUp.clear();
    FImageDown.clear();
    PositionTheme = TPosTxt::tsLeft;
    UseCouleurDeFond = true;
    PassWord.clear();
    HTMLDynamique = false;
    NoTheme = 0;
    Seuil = 50.0;
    FDuree = 5;
    BackGrdColor = 0xC0C0C0;
    FUsePassWord = false;
    FIsContainer = true;
    FLibelleATraduire = true;
    TexteVersPolice(*Font, QStringLiteral("16777215,calibri,14,0000"));
}

QString TDVTheme::GetTypeObjet() const
{
    return STheme;
}

// The base call comes first because both names below are derived from the text it stores.
void TDVTheme::SetLibelle(const QString& Chaine)
{
    TObjetDV::SetLibelle(Chaine);
    FFieldName = NomChampElement(GetTypeObjet(), FTexte);
    setFieldInfo();
}

void TDVTheme::setFieldInfo()
{
    FieldInfo = NomChampElement(GetTypeObjet(), FTexte);
}

QString TDVTheme::ImageUp() const
{
    return GetCheminFichierDocument(DocumentDV(), FImageUp);
}

void TDVTheme::SetImageUp(const QString& Value)
{
    if (Value != FImageUp)
        FImageUp = Value;
}

QString TDVTheme::ImageDown() const
{
    return GetCheminFichierDocument(DocumentDV(), FImageDown);
}

// Keeps the two flags in step; code that sets FUsePassWord directly would leave the page-break
// flag behind.
void TDVTheme::SetUsePassWord(bool Value)
{
    FUsePassWord = Value;
    FIsLikeSautdepage = Value;
}

// The fields are written without names or tags, so their order and types must match LoadStream
// exactly. The picture names go out as stored, not resolved, so the record does not depend on the
// document's present folder.
void TDVTheme::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteAnsiStr(Flx, PoliceVersTexte(*Font));
    StreamWriteDouble(Flx, Seuil);
    StreamWriteInt32(Flx, FDuree);
    StreamWriteInt32(Flx, BackGrdColor);
    StreamWriteBool(Flx, UseCouleurDeFond);
    StreamWriteWideStr(Flx, FImageUp);
    StreamWriteWideStr(Flx, FImageDown);
    StreamWriteBool(Flx, IsExpanded);
    StreamWriteBool(Flx, UseShowHideTheme);
    StreamWriteByte(Flx, static_cast<quint8>(PositionTheme));
}

void TDVTheme::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    // When nothing is left after the base part, the theme's own fields keep the values they had.
    if (!l.Reste())
        return;
    // A record of version 2.31 has its title here and one of 2.32 does not. The title must be
    // consumed before the font, or each later field would be read from the wrong place.
    if (GetVersion() < VersionSansTitreTheme) {
        QString titre;
        l.Ansi(titre);
        LeTexte(titre);
    }
    // Waits until an old record's title has been read, since the name comes from it.
    FFieldName = NomChampElement(GetTypeObjet(), FTexte);
    l.Police(*Font);
    l.Double(Seuil);
    l.Int(FDuree);
    l.Int(BackGrdColor);
    l.Bool(UseCouleurDeFond);
    l.Large(FImageUp);
    l.Large(FImageDown);
    l.Bool(IsExpanded);
    l.Bool(UseShowHideTheme);
    l.Octet(PositionTheme);
}

// Takes the document's theme font again, but just for a theme still marked as using the default
// and when that option has changed; a theme with its own font keeps it.
void TDVTheme::ReInit()
{
    TObjetDV::ReInit();
    IDocumentDV* document = DocumentDV();
    if (document && FFontParDefaut && document->OptChanges().testFlag(TOptChange::topPoliceTheme))
        document->GetPoliceOption(TOptChange::topPoliceTheme, *Font);
}

// Themes follow one another and do not nest: the theme still open ends at this one. None is open
// while the base update runs, so this theme is not handled as part of the previous one, and only
// then does it become the open theme.
void TDVTheme::Actualise(TInfoObjetDV& IODV)
{
    TObjInfoStructureDV& ouvert = IODV.ObjInfoStructureDV();
    if (TObjetDV* precedent = ouvert.Theme())
        precedent->GetObjInfoStructure()->SetFinContainer(this);
    ouvert.SetTheme(nullptr);
    TObjetDV::Actualise(IODV);
    ouvert.SetTheme(this);

    IDocumentDV* document = DocumentDV();
    // Applies just while loading a record of minor version 118 or lower. The fonts are compared as
    // text, ignoring case; a difference means the theme has a font of its own, and clearing the
    // mark keeps ReInit from replacing it.
    if (document && IODV.TypeModifOriginal() == TTMajQuestionnaire::ttmLoad &&
        GetVersionMineur() < MineurPoliceThemeMarquee) {
        TFont police;
        if (document->GetPoliceOption(TOptChange::topPoliceTheme, police) &&
            !SameText(PoliceVersTexte(*Font), PoliceVersTexte(police)))
            FFontParDefaut = false;
    }
    FFieldName = NomChampElement(GetTypeObjet(), FTexte);
    // Comes after the base update, so a password theme met on page 3 moves the count to 4 for what
    // follows.
    if (FUsePassWord)
        IODV.SetPageEnCours(IODV.PageEnCours() + 1);
}

void TDVTheme::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    // The pictures belong to the open/close button, so they are listed just when that button is in
    // use.
    if (UseShowHideTheme) {
        AjouteFichierAttache(TSL, ImageUp());
        AjouteFichierAttache(TSL, ImageDown());
    }
}

void TDVTheme::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    // Each call gets the resolved path as well as the stored name, and runs whether or not the
    // open/close button is in use.
    CopieSansEcraser(Copies, Path, ImageUp(), FImageUp);
    CopieSansEcraser(Copies, Path, ImageDown(), FImageDown);
}

int TDVTheme::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TObjetDV::ChangeLangueReference(LangueID);
    FImageUp = GetCheminFichierLangueActive(DocumentDV(), FImageUp);
    FImageDown = GetCheminFichierLangueActive(DocumentDV(), FImageDown);
    return resultat;
}

void TDVTheme::CreePropAppli()
{
    Propriete().GetPropAppli(QStringLiteral("TPropAppliOMRDebTheme"));
}

// The name must stay equal to the ID the page output gives the theme's container, for example
// IdxContTheme12 for index 12.
void TDVTheme::GetNomObjetJvs(QString& S) const
{
    S = QStringLiteral("FindElement('IdxContTheme%1')").arg(FAbsoluteIndex);
}

void TDVTheme::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVTheme*>(&Source);
    // A source that is not a theme, or a copy of notes alone, stops at what the base class copied.
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    HTMLDynamique = s->HTMLDynamique;
    Seuil = s->Seuil;
    FDuree = s->FDuree;
    *Font = *s->Font;
    BackGrdColor = s->BackGrdColor;
    PassWord = s->PassWord;
    // Goes through the setter so that the page-break flag follows the password switch.
    SetUsePassWord(s->FUsePassWord);
    UseCouleurDeFond = s->UseCouleurDeFond;
    // The source's resolved paths are stored, because its bare names would be looked up from this
    // theme's document, which may be another one.
    FImageUp = s->ImageUp();
    FImageDown = s->ImageDown();
    IsExpanded = s->IsExpanded;
    UseShowHideTheme = s->UseShowHideTheme;
    PositionTheme = s->PositionTheme;
}

// Describes the theme to the shared container export through three callbacks: what ends it, what
// stops it without being its end, and how its questions are marked. They serve only during this
// call, so capturing this is enough.
int TDVTheme::GenereVultar(TLDVQuestVultar* LQuests, int& Index)
{
    TConteneurVultar theme;
    theme.EstFin = [](const TObjetDV* e) { return InheritsFrom(e, QStringLiteral("TDVFinTheme")); };
    // The next theme or a page break ends the theme too.
    theme.EstArret = [](const TObjetDV* e) {
        return InheritsFrom(e, QStringLiteral("TDVTheme")) || (e && e->GetIsLikeSautdepage());
    };
    // The mark goes to each question passed in, but the title is set just on the one marked 1.
    theme.Marque = [this](TVultarQuestion* q, int marque) {
        q->TypeTheme = static_cast<quint8>(marque);
        if (marque == 1)
            q->FTheme.SetText(Libelle());
    };
    return GenereVultarConteneur(*this, LQuests, Index, theme);
}
