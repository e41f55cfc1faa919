/*
 * Holds the settings of the actions attached to a command element: defaults, storage, copying, and
 * upkeep when the questionnaire changes. Init sets the defaults, LoadStream replaces them in the
 * order SaveStream wrote them, and Actualise then receives the change notices. References to
 * questions come in two forms. Plain numbers or indexes are shifted on a notice, while element
 * pointers are paired with an index that serves the file and is turned into a pointer by the load
 * notice. Some actions also produce page HTML, attached files or translatable texts.
 */
#include "survey/elements/actionscommande.h"

#include "base/fontfunctions.h"
#include "base/format.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/tlobjlangue.h"
#include "base/webtext.h"
#include "platform/tclassregistry.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/classesactionsdv.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/ressourceselements.h"
#include "survey/elements/tldv_action.h"
#include "survey/model/dvstextes.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/majreferences.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"

namespace {

// The command element owning the action's list.
TObjetDV* CommandeAction(const TDV_Action& Action)
{
    // An action made without a list has no command, so callers must accept null.
    return Action.Parent() ? Action.Parent()->Owner() : nullptr;
}

// The source of an assignment of the kind T (or of a class derived from
// it); null for any other action.
template <class T> const T* SourceAction(const TPersistent& Source)
{
    // Derived kinds match too: a TDV_ActAdd2Base assigned from a TDV_ActRecupFromBase takes the
    // fields they share.
    return dynamic_cast<const T*>(&Source);
}

// Moves the question reference of each mapping after a change. A mapping refers to its question
// either by question number or by absolute element index; the two count differently, so each has
// its own shift. The number is used first if both flags hold, and a mapping with neither flag is
// left alone.
void DecaleCorrespondancesAction(TLInfo2Base& Liste, const TInfoObjetDV& IAct)
{
    for (int i = 0; i < Liste.Count(); ++i) {
        TInfo2BaseItem* item = Liste.Items(i);
        if (item->IsUseNoQuest())
            item->SetNoQuest(DecaleNoQuestion(item->NoQuest(), IAct));
        else if (item->IsUseIdxQuest())
            item->SetIdxQuest(DecaleIndexAbsolu(item->IdxQuest(), IAct));
    }
}

// A page number that follows the insertion or deletion of a page above it.
void DecalePageAction(qint32& Page, const TInfoObjetDV& IAct)
{
    // The modified page itself does not move. With ModifPage at 3, adding a page turns 5 into 6
    // and deleting one turns 5 into 4, while 3 stays 3 in both cases.
    if (Page <= IAct.ModifPage())
        return;
    if (IAct.TypeModif() == TTMajQuestionnaire::ttmAddPage)
        ++Page;
    else if (IAct.TypeModif() == TTMajQuestionnaire::ttmDeletePage)
        --Page;
}

// A reference held with its stored index, kept up by the kind of change.
void MajReferenceAction(TObjetDV*& Obj, qint32& Idx, const TInfoObjetDV& IAct)
{
    // Only three notices matter here. After an insertion the pointer is still right and only the
    // index is out of date, which is why the index is taken again from the pointer when the action
    // is saved.
    switch (IAct.TypeModifOriginal()) {
    case TTMajQuestionnaire::ttmLoad:
        // The file gives only the index, so the load notice is what fills the pointer; -1 means no
        // reference and leaves the pointer as it is.
        if (Idx != -1)
            Obj = ResoudIndexApresChargement(Idx, IAct);
        break;
    case TTMajQuestionnaire::ttmDelete:
        // The index is worked out while the pointer still shows which element was referred to. The
        // pointer is cleared afterwards, so index and pointer end up empty together.
        Idx = MajIndexReference(Idx, Obj, IAct);
        if (Idx == -1)
            Obj = nullptr;
        break;
    case TTMajQuestionnaire::ttmChangeType:
        Obj = RemplaceReferenceObjet(Obj, IAct);
        break;
    default:
        break;
    }
}

qint32 IndexObjetAction(TObjetDV* Obj)
{
    // -1 is the stored form of "no reference", the same value that the load notice skips.
    return Obj ? Obj->AbsoluteIndex() : -1;
}

} // namespace

// Goes from the action to its list, to the command owning the list, then to the document. An
// action without a command gives null.
IDocumentDV* DocumentAction(const TDV_Action& Action)
{
    TObjetDV* commande = CommandeAction(Action);
    return commande ? commande->DocumentDV() : nullptr;
}

// ---- install ---------------------------------------------------------------------------------------

void TDV_ActInstallCGI::Init()
{
    TDV_Action::Init();
    RepertoireEnquete.clear();
    EnquQuest = -1;
}

// The two fields are written bare, with no frame around them. Nothing marks where one ends, so
// LoadStream must keep the same order.
void TDV_ActInstallCGI::SaveStream(TStream& Stream)
{
    StreamWriteAnsiStr(Stream, RepertoireEnquete);
    StreamWriteInt32(Stream, EnquQuest);
}

void TDV_ActInstallCGI::LoadStream(TStream& Stream)
{
    LecteurChamps l(Stream);
    l.Ansi(RepertoireEnquete);
    l.Int(EnquQuest);
}

void TDV_ActInstallCGI::Actualise(TInfoObjetDV& IAct)
{
    TDV_Action::Actualise(IAct);
    EnquQuest = DecaleNoQuestion(EnquQuest, IAct);
}

// The pattern of the Assign methods here: the base class copies its part first, then the own
// fields are copied if the source is of this kind. A source of another kind therefore still passes
// on the common part, and self-assignment changes nothing.
void TDV_ActInstallCGI::Assign(const TPersistent& Source)
{
    TDV_Action::Assign(Source);
    if (const auto* s = SourceAction<TDV_ActInstallCGI>(Source); s && s != this) {
        RepertoireEnquete = s->RepertoireEnquete;
        EnquQuest = s->EnquQuest;
    }
}

QString TDV_ActInstallCGI::Information() const
{
    return Format(SInstallerEnquete, {RepertoireEnquete});
}

// ---- database ----------------------------------------------------------------------------------------

void TDV_ActAdd2Base::Init()
{
    TDV_Action::Init();
    DataBaseName.clear();
    TableName.clear();
    Add2Base.Init();
    CheminServeur.clear();
    ListeChampsIdent.Init();
    IsDernierIndividu = false;
}

void TDV_ActAdd2Base::SaveStream(TStream& Stream)
{
    StreamWriteAnsiStr(Stream, DataBaseName);
    StreamWriteAnsiStr(Stream, TableName);
    Add2Base.SaveToStream(Stream);
    StreamWriteAnsiStr(Stream, CheminServeur);
    ListeChampsIdent.SaveToStream(Stream);
    StreamWriteBool(Stream, IsDernierIndividu);
}

void TDV_ActAdd2Base::LoadStream(TStream& Stream)
{
    LecteurChamps l(Stream);
    l.Ansi(DataBaseName);
    l.Ansi(TableName);
    // The list reads from the same stream as l, so both move one shared position. Putting this
    // call before or after its place in SaveStream would shift the fields that follow.
    if (l.Reste())
        Add2Base.LoadFromStream(Stream);
    l.Ansi(CheminServeur);
    if (l.Reste())
        ListeChampsIdent.LoadFromStream(Stream);
    l.Bool(IsDernierIndividu);
}

void TDV_ActAdd2Base::Actualise(TInfoObjetDV& IAct)
{
    TDV_Action::Actualise(IAct);
    // The database name and the server path can contain question references in their text, so the
    // text itself is rewritten. TableName is not treated this way and keeps its literal value.
    DataBaseName = MajReferencesCrochets(DataBaseName, IAct, QStringLiteral("Vv"));
    CheminServeur = MajReferencesCrochets(CheminServeur, IAct, QStringLiteral("Vv"));
    DecaleCorrespondancesAction(Add2Base, IAct);
    for (int i = 0; i < ListeChampsIdent.Count(); ++i) {
        TActObjIdent* champ = ListeChampsIdent.Items(i);
        // The source of an identifying field is a question number, not an element index, hence the
        // number shift.
        champ->ChampIdentSrce = DecaleNoQuestion(champ->ChampIdentSrce, IAct);
    }
    // The page follows page insertions and deletions only while the option is on; otherwise the
    // stored number is left untouched.
    if (ListeChampsIdent.IsAffichePage)
        DecalePageAction(ListeChampsIdent.AffichePage, IAct);
}

void TDV_ActAdd2Base::Assign(const TPersistent& Source)
{
    TDV_Action::Assign(Source);
    const auto* s = SourceAction<TDV_ActAdd2Base>(Source);
    if (!s || s == this)
        return;
    DataBaseName = s->DataBaseName;
    TableName = s->TableName;
    Add2Base.Assign(s->Add2Base);
    CheminServeur = s->CheminServeur;
    ListeChampsIdent.Assign(s->ListeChampsIdent);
    IsDernierIndividu = s->IsDernierIndividu;
}

QString TDV_ActAdd2Base::Information() const
{
    return Format(SAjouterTable, {TableName, ExtractFileName(DataBaseName)});
}

void TDV_ActRecupFromBase::Init()
{
    TDV_ActAdd2Base::Init();
    IsConcatenation = false;
    Separateur = QStringLiteral("/");
}

void TDV_ActRecupFromBase::SaveStream(TStream& Stream)
{
    // Two frames follow each other: the inherited fields, then the two fields of this class.
    // Because the parent reads from a frame of its own, reading it to the end cannot run into the
    // fields of this class.
    EcritCadreAction(Stream, [this](TStream& b) { TDV_ActAdd2Base::SaveStream(b); });
    EcritCadreAction(Stream, [this](TStream& b) {
        StreamWriteBool(b, IsConcatenation);
        StreamWriteWideStr(b, Separateur);
    });
}

void TDV_ActRecupFromBase::LoadStream(TStream& Stream)
{
    TMemoryStream base;
    // The parent's reader gets the extracted frame and not Stream. If this frame cannot be read,
    // the inherited fields keep their values and the second frame is still tried.
    if (LitCadreAction(Stream, base))
        TDV_ActAdd2Base::LoadStream(base);
    // A record that holds only the first frame leaves IsConcatenation and Separateur as they were,
    // which after Init means false and "/".
    if (Stream.AtEnd())
        return;
    TMemoryStream propre;
    if (LitCadreAction(Stream, propre)) {
        IsConcatenation = StreamReadBool(propre);
        StreamReadWideStr(propre, Separateur);
    }
}

void TDV_ActRecupFromBase::Assign(const TPersistent& Source)
{
    TDV_ActAdd2Base::Assign(Source);
    // A plain TDV_ActAdd2Base as source has already given its fields through the parent's Assign;
    // the concatenation settings then stay unchanged.
    if (const auto* s = SourceAction<TDV_ActRecupFromBase>(Source); s && s != this) {
        IsConcatenation = s->IsConcatenation;
        Separateur = s->Separateur;
    }
}

QString TDV_ActRecupFromBase::Information() const
{
    return Format(SRecupererTable, {TableName, ExtractFileName(DataBaseName)});
}

// ---- spreadsheet export ---------------------------------------------------------------------------------

// The mail settings are made without owner element: their texts are not
// translated.
TDV_ActExportExcel::TDV_ActExportExcel(TLDV_Action* aParent) : TDV_Action(aParent), MessageSMTP(nullptr) {}

void TDV_ActExportExcel::Init()
{
    TDV_Action::Init();
    ModeleExcel.clear();
    MessageSMTP.Init();
    IsNomAleatoire = true;
    IsLienHTML = false;
    IsNomPredefinit = false;
    IsEnvoiMail = true;
    TitreLienHTML.clear();
    ChampBase.clear();
    // This font dresses the link title in GetTitreLienHTML.
    Font = TFont(QStringLiteral("ARIAL"), 10, {}, clBlue);
    NePasEffacer = false;
}

void TDV_ActExportExcel::SaveStream(TStream& Stream)
{
    StreamWriteAnsiStr(Stream, ModeleExcel);
    MessageSMTP.SaveToStream(Stream);
    StreamWriteBool(Stream, IsNomAleatoire);
    StreamWriteBool(Stream, IsLienHTML);
    StreamWriteBool(Stream, IsNomPredefinit);
    StreamWriteBool(Stream, IsEnvoiMail);
    StreamWriteAnsiStr(Stream, TitreLienHTML);
    StreamWriteAnsiStr(Stream, ChampBase);
    StreamWriteBool(Stream, IsImageLien);
    StreamWriteAnsiStr(Stream, ImageLien);
    // The font is stored as one text, which l.Police turns back into a font at the same place in
    // LoadStream.
    StreamWriteAnsiStr(Stream, PoliceVersTexte(Font));
    StreamWriteBool(Stream, NePasEffacer);
}

void TDV_ActExportExcel::LoadStream(TStream& Stream)
{
    LecteurChamps l(Stream);
    l.Ansi(ModeleExcel);
    MessageSMTP.LoadFromStream(Stream);
    l.Bool(IsNomAleatoire);
    l.Bool(IsLienHTML);
    l.Bool(IsNomPredefinit);
    l.Bool(IsEnvoiMail);
    l.Ansi(TitreLienHTML);
    l.Ansi(ChampBase);
    l.Bool(IsImageLien);
    l.Ansi(ImageLien);
    l.Police(Font);
    l.Bool(NePasEffacer);
}

void TDV_ActExportExcel::Assign(const TPersistent& Source)
{
    TDV_Action::Assign(Source);
    const auto* s = SourceAction<TDV_ActExportExcel>(Source);
    if (!s || s == this)
        return;
    // The model path, like the image path below, is read through the source's getter, which
    // resolves it with the source's document. The copy may belong to another document or to none,
    // where the raw stored text could lead elsewhere.
    ModeleExcel = s->GetModeleExcel();
    MessageSMTP.Assign(s->MessageSMTP);
    IsNomAleatoire = s->IsNomAleatoire;
    IsLienHTML = s->IsLienHTML;
    IsNomPredefinit = s->IsNomPredefinit;
    IsEnvoiMail = s->IsEnvoiMail;
    TitreLienHTML = s->TitreLienHTML;
    ChampBase = s->ChampBase;
    IsImageLien = s->IsImageLien;
    ImageLien = s->GetImageLien();
    Font = s->Font;
    NePasEffacer = s->NePasEffacer;
}

QString TDV_ActExportExcel::Information() const
{
    return Format(SExporterExcel, {ExtractFileName(GetModeleExcel())});
}

QString TDV_ActExportExcel::GetModeleExcel() const
{
    return GetCheminFichierDocument(DocumentAction(*this), ModeleExcel);
}

QString TDV_ActExportExcel::GetImageLien() const
{
    return GetCheminFichierDocument(DocumentAction(*this), ImageLien);
}

QString TDV_ActExportExcel::GetNameHTML() const
{
    const TObjetDV* commande = CommandeAction(*this);
    if (!commande)
        return {};
    // For the command at absolute index 12 and its action 0 the name is "CMD_12_0". Without a
    // command the name is empty, so callers that write a form field test for the command first.
    return Format(QStringLiteral("CMD_%d_%d"), {commande->AbsoluteIndex(), FAbsoluteIndex});
}

QString TDV_ActExportExcel::GetTitreLienHTML() const
{
    // The title is converted to HTML before the font markup is put around it. In the other order
    // the markup itself would go through the text conversion.
    return FormatTextePoliceHTML(Font, TexteVersHTML(TitreLienHTML, false, false));
}

QString TDV_ActExportExcel::GetStrHTML(const QString& HRef) const
{
    if (!IsImageLien)
        return Format(QStringLiteral("<a href=\"%s\" target=\"_blank\">%s</a>"), {HRef, GetTitreLienHTML()});
    // The image is shown in the first table cell and carries the link; the title stands beside it
    // as plain text. Only the file name goes into the page, without its folder, while
    // GetFichierAttached hands over the full path.
    return Format(QStringLiteral("%s<a href=\"%s\" target=\"_blank\"><IMG SRC=\"%s\"></a>"),
                  {QStringLiteral("<TABLE BORDER=\"0\"><TR><TD>"), HRef, ExtractFileName(GetImageLien())}) +
           QStringLiteral("</TD><TD valign=\"middle\">") + GetTitreLienHTML() +
           QStringLiteral("</TD></TR></TABLE>");
}

void TDV_ActExportExcel::GetHTML(TStringList& Lines)
{
    // The hidden field is named by GetNameHTML, which needs the command; without this test the
    // field would have an empty name.
    if (IsLienHTML && CommandeAction(*this))
        Lines.Add(
            Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\" VALUE=\"LIEN\">"), {GetNameHTML()}));
}

// The model is added in every case, the image only when the link uses one.
void TDV_ActExportExcel::GetFichierAttached(TStringList& List)
{
    AjouteFichierAttache(List, GetModeleExcel());
    if (IsImageLien)
        AjouteFichierAttache(List, GetImageLien());
}

// Replaces the stored paths themselves with those of the active language. The language comes from
// the document and not from the argument, so an action without a command keeps its paths.
void TDV_ActExportExcel::ChangeLangueReference(qint32)
{
    if (!CommandeAction(*this))
        return;
    IDocumentDV* document = DocumentAction(*this);
    ModeleExcel = GetCheminFichierLangueActive(document, ModeleExcel);
    ImageLien = GetCheminFichierLangueActive(document, ImageLien);
}

// ---- assignment and regrouping ---------------------------------------------------------------------------

void TDV_ActAffectation::Init()
{
    TDV_Action::Init();
    Formules.Init();
    FNom.clear();
}

void TDV_ActAffectation::SaveStream(TStream& Stream)
{
    Formules.SaveToStream(Stream);
    StreamWriteAnsiStr(Stream, FNom);
}

void TDV_ActAffectation::LoadStream(TStream& Stream)
{
    Formules.LoadFromStream(Stream);
    // The reader is created after the formulas have been read, so it starts where their data ends.
    LecteurChamps(Stream).Ansi(FNom);
}

void TDV_ActAffectation::Actualise(TInfoObjetDV& IAct)
{
    TDV_Action::Actualise(IAct);
    // Formulas refer to questions inside their text, so each text is rewritten in place, with V,
    // v, S and s given as the reference prefixes.
    for (int i = 0; i < Formules.Count(); ++i)
        Formules.Items(i)->Formule =
            MajReferencesPrefixees(Formules.Items(i)->Formule, IAct, QStringLiteral("VvSs"));
}

void TDV_ActAffectation::Assign(const TPersistent& Source)
{
    TDV_Action::Assign(Source);
    if (const auto* s = SourceAction<TDV_ActAffectation>(Source); s && s != this) {
        Formules.Assign(s->Formules);
        FNom = s->FNom;
    }
}

QString TDV_ActAffectation::Nom() const
{
    // A name made only of spaces counts as no name. Any other name is returned as typed, outer
    // spaces included: " A " stays " A ".
    return FNom.trimmed().isEmpty() ? QString() : FNom;
}

QString TDV_ActAffectation::Information() const
{
    return Format(QStringLiteral("%s %s"), {SAffectation, Nom()});
}

void TDV_ActRegroupe::Init()
{
    TDV_Action::Init();
    Regroupements.Init();
    FNom.clear();
}

void TDV_ActRegroupe::SaveStream(TStream& Stream)
{
    Regroupements.SaveToStream(Stream);
    StreamWriteAnsiStr(Stream, FNom);
}

void TDV_ActRegroupe::LoadStream(TStream& Stream)
{
    Regroupements.LoadFromStream(Stream);
    LecteurChamps(Stream).Ansi(FNom);
}

void TDV_ActRegroupe::Actualise(TInfoObjetDV& IAct)
{
    TDV_Action::Actualise(IAct);
    for (int i = 0; i < Regroupements.Count(); ++i) {
        TActRegrp* regle = Regroupements.Items(i);
        // A rule refers to questions in two ways, by references in its formula texts and by a list
        // of question numbers. Both must be moved on the same notice, or the two halves of the
        // rule would point at different questions.
        for (int f = 0; f < regle->Formules().Count(); ++f)
            regle->Formules().Items(f)->Formule =
                MajReferencesPrefixees(regle->Formules().Items(f)->Formule, IAct, QStringLiteral("VvSs"));
        // Each number is replaced at its own position, so the list keeps its length and order
        // while it is walked.
        for (int q = 0; q < regle->Questions().Count(); ++q)
            regle->Questions().SetEntier(q, DecaleNoQuestion(regle->Questions().GetEntier(q), IAct));
    }
}

void TDV_ActRegroupe::Assign(const TPersistent& Source)
{
    TDV_Action::Assign(Source);
    if (const auto* s = SourceAction<TDV_ActRegroupe>(Source); s && s != this) {
        Regroupements.Assign(s->Regroupements);
        FNom = s->FNom;
    }
}

QString TDV_ActRegroupe::Nom() const
{
    if (!FNom.trimmed().isEmpty())
        return FNom;
    // An unnamed action shows its rank counted from one: index 0 gives "1". A negative index gives
    // an empty name.
    return FAbsoluteIndex >= 0 ? QString::number(FAbsoluteIndex + 1) : QString();
}

QString TDV_ActRegroupe::Information() const
{
    return Format(QStringLiteral("%s %s"), {SRegroupementIndividus, Nom()});
}

// ---- saving the page -----------------------------------------------------------------------------------

void TDV_ActSavePageHTML::Init()
{
    TDV_Action::Init();
    // The fields are set directly, so the defaults must themselves respect what the setters keep:
    // one naming mode on out of three, and the page display on with the link off.
    FIsNomAleatoire = true;
    FIsNomPredefinit = false;
    FIsNomPredefinitQuest = false;
    ChampBase.clear();
    ChampQuest = -1;
    FIsLienHTML = false;
    FIsAfficherPage = true;
    TitreLienHTML.clear();
    IsImageLien = false;
    ImageLien.clear();
    IsAffecterQuest = false;
    AffecterQuest = -1;
    IsPDF = false;
}

// The three naming modes exclude one another. Turning one on turns the two others off, but turning
// one off starts no other: after SetIsNomAleatoire(false) on a fresh action, all three are off.
// Code that reads the modes must allow for that case.
void TDV_ActSavePageHTML::SetIsNomAleatoire(bool Value)
{
    FIsNomAleatoire = Value;
    if (Value)
        FIsNomPredefinit = FIsNomPredefinitQuest = false;
}

void TDV_ActSavePageHTML::SetIsNomPredefinit(bool Value)
{
    FIsNomPredefinit = Value;
    if (Value)
        FIsNomAleatoire = FIsNomPredefinitQuest = false;
}

void TDV_ActSavePageHTML::SetIsNomPredefinitQuest(bool Value)
{
    FIsNomPredefinitQuest = Value;
    if (Value)
        FIsNomAleatoire = FIsNomPredefinit = false;
}

// Link and page display exclude each other in the same manner as the naming modes: both can be
// off, but the setters never leave both on.
void TDV_ActSavePageHTML::SetIsLienHTML(bool Value)
{
    FIsLienHTML = Value;
    if (Value)
        FIsAfficherPage = false;
}

void TDV_ActSavePageHTML::SetIsAfficherPage(bool Value)
{
    FIsAfficherPage = Value;
    if (Value)
        FIsLienHTML = false;
}

void TDV_ActSavePageHTML::SaveStream(TStream& Stream)
{
    // The order inside the frame is the storage format. The question naming mode and its question
    // stand at the end, apart from the other naming flags, and LoadStream expects them there.
    EcritCadreAction(Stream, [this](TStream& b) {
        StreamWriteBool(b, FIsNomAleatoire);
        StreamWriteBool(b, FIsNomPredefinit);
        StreamWriteAnsiStr(b, ChampBase);
        StreamWriteBool(b, FIsLienHTML);
        StreamWriteAnsiStr(b, TitreLienHTML);
        StreamWriteBool(b, IsImageLien);
        StreamWriteAnsiStr(b, ImageLien);
        StreamWriteBool(b, IsAffecterQuest);
        StreamWriteInt32(b, AffecterQuest);
        StreamWriteBool(b, FIsAfficherPage);
        StreamWriteBool(b, IsPDF);
        StreamWriteBool(b, FIsNomPredefinitQuest);
        StreamWriteInt32(b, ChampQuest);
    });
}

void TDV_ActSavePageHTML::LoadStream(TStream& Stream)
{
    TMemoryStream b;
    // Without a readable frame the action keeps the values it had, normally those of Init.
    if (!LitCadreAction(Stream, b))
        return;
    // Loading writes the flags directly and not through the setters, which would let one flag
    // clear another already read. The flags come back exactly as they were stored.
    FIsNomAleatoire = StreamReadBool(b);
    FIsNomPredefinit = StreamReadBool(b);
    StreamReadAnsiStr(b, ChampBase);
    FIsLienHTML = StreamReadBool(b);
    StreamReadAnsiStr(b, TitreLienHTML);
    IsImageLien = StreamReadBool(b);
    StreamReadAnsiStr(b, ImageLien);
    IsAffecterQuest = StreamReadBool(b);
    AffecterQuest = StreamReadInt32(b);
    FIsAfficherPage = StreamReadBool(b);
    LecteurChamps l(b);
    l.Bool(IsPDF);
    l.Bool(FIsNomPredefinitQuest);
    l.Int(ChampQuest);
}

void TDV_ActSavePageHTML::Actualise(TInfoObjetDV& IAct)
{
    TDV_Action::Actualise(IAct);
    // Both question numbers are moved even when the option that uses them is off, so an option
    // turned on later still finds an up-to-date number.
    AffecterQuest = DecaleNoQuestion(AffecterQuest, IAct);
    ChampQuest = DecaleNoQuestion(ChampQuest, IAct);
}

void TDV_ActSavePageHTML::Assign(const TPersistent& Source)
{
    TDV_Action::Assign(Source);
    const auto* s = SourceAction<TDV_ActSavePageHTML>(Source);
    if (!s || s == this)
        return;
    FIsNomAleatoire = s->FIsNomAleatoire;
    FIsNomPredefinit = s->FIsNomPredefinit;
    FIsNomPredefinitQuest = s->FIsNomPredefinitQuest;
    ChampBase = s->ChampBase;
    ChampQuest = s->ChampQuest;
    FIsLienHTML = s->FIsLienHTML;
    FIsAfficherPage = s->FIsAfficherPage;
    TitreLienHTML = s->TitreLienHTML;
    IsImageLien = s->IsImageLien;
    ImageLien = s->ImageLien;
    IsAffecterQuest = s->IsAffecterQuest;
    AffecterQuest = s->AffecterQuest;
    IsPDF = s->IsPDF;
}

QString TDV_ActSavePageHTML::Information() const
{
    return SEnregistrementPage;
}

QString TDV_ActSavePageHTML::GetImageLien() const
{
    return GetCheminFichierDocument(DocumentAction(*this), ImageLien);
}

// The image is listed only when the link really uses it; a path left over from an option now off
// is not sent.
void TDV_ActSavePageHTML::GetFichierAttached(TStringList& List)
{
    if (IsImageLien)
        AjouteFichierAttache(List, GetImageLien());
}

void TDV_ActSavePageHTML::ChangeLangueReference(qint32)
{
    if (CommandeAction(*this))
        ImageLien = GetCheminFichierLangueActive(DocumentAction(*this), ImageLien);
}

// ---- saving the flow of pages as PDF ---------------------------------------------------------------------

void TDV_ActSaveFlotPageHTMLenPDF::Init()
{
    TDV_Action::Init();
    // No naming mode is chosen at first, unlike TDV_ActSavePageHTML, which starts with the random
    // name.
    FIsNomAleatoire = false;
    FIsNomPredefinitQuest = false;
    ChampQuest = -1;
    IsAffecterQuest = false;
    AffecterQuest = -1;
    IsPageStart = false;
    PageStart = -1;
    ExclurePageStart = false;
}

// With two modes the rule is the same: turning one on turns the other off, and turning one off
// leaves both off.
void TDV_ActSaveFlotPageHTMLenPDF::SetIsNomAleatoire(bool Value)
{
    FIsNomAleatoire = Value;
    if (Value)
        FIsNomPredefinitQuest = false;
}

void TDV_ActSaveFlotPageHTMLenPDF::SetIsNomPredefinitQuest(bool Value)
{
    FIsNomPredefinitQuest = Value;
    if (Value)
        FIsNomAleatoire = false;
}

void TDV_ActSaveFlotPageHTMLenPDF::SaveStream(TStream& Stream)
{
    EcritCadreAction(Stream, [this](TStream& b) {
        StreamWriteBool(b, FIsNomAleatoire);
        StreamWriteBool(b, FIsNomPredefinitQuest);
        StreamWriteInt32(b, ChampQuest);
        StreamWriteBool(b, IsAffecterQuest);
        StreamWriteInt32(b, AffecterQuest);
        StreamWriteBool(b, IsPageStart);
        StreamWriteInt32(b, PageStart);
        StreamWriteBool(b, ExclurePageStart);
    });
}

void TDV_ActSaveFlotPageHTMLenPDF::LoadStream(TStream& Stream)
{
    TMemoryStream b;
    if (!LitCadreAction(Stream, b))
        return;
    LecteurChamps l(b);
    // The flags go straight into the fields, without the setters, so the order of reading cannot
    // change them.
    l.Bool(FIsNomAleatoire);
    l.Bool(FIsNomPredefinitQuest);
    l.Int(ChampQuest);
    l.Bool(IsAffecterQuest);
    l.Int(AffecterQuest);
    l.Bool(IsPageStart);
    l.Int(PageStart);
    l.Bool(ExclurePageStart);
}

void TDV_ActSaveFlotPageHTMLenPDF::Actualise(TInfoObjetDV& IAct)
{
    TDV_Action::Actualise(IAct);
    ChampQuest = DecaleNoQuestion(ChampQuest, IAct);
    AffecterQuest = DecaleNoQuestion(AffecterQuest, IAct);
    // The default -1 is not a page and must not move. A real start page follows page changes even
    // while IsPageStart is off.
    if (PageStart > 0)
        DecalePageAction(PageStart, IAct);
}

void TDV_ActSaveFlotPageHTMLenPDF::Assign(const TPersistent& Source)
{
    TDV_Action::Assign(Source);
    const auto* s = SourceAction<TDV_ActSaveFlotPageHTMLenPDF>(Source);
    if (!s || s == this)
        return;
    FIsNomAleatoire = s->FIsNomAleatoire;
    FIsNomPredefinitQuest = s->FIsNomPredefinitQuest;
    ChampQuest = s->ChampQuest;
    IsAffecterQuest = s->IsAffecterQuest;
    AffecterQuest = s->AffecterQuest;
    IsPageStart = s->IsPageStart;
    PageStart = s->PageStart;
    ExclurePageStart = s->ExclurePageStart;
}

QString TDV_ActSaveFlotPageHTMLenPDF::Information() const
{
    return SEnregistrementPDF;
}

// ---- records from a file -------------------------------------------------------------------------------

void TDV_ActAddIndividusFromFile::Init()
{
    TDV_Action::Init();
    Correspondance.Init();
    TradLibelle.Clear();
}

void TDV_ActAddIndividusFromFile::SaveStream(TStream& Stream)
{
    EcritCadreAction(Stream, [this](TStream& b) {
        // The reference label is written, not the result of Libelle(), which may be a translation.
        // The translations follow in their own list, so saving while another language is active
        // does not replace the reference text.
        StreamWriteWideStr(b, FLibelle);
        Correspondance.SaveToStream(b);
        TradLibelle.SaveToStream(b);
    });
}

void TDV_ActAddIndividusFromFile::LoadStream(TStream& Stream)
{
    TMemoryStream b;
    if (!LitCadreAction(Stream, b))
        return;
    StreamReadWideStr(b, FLibelle);
    Correspondance.LoadFromStream(b);
    TradLibelle.LoadFromStream(b);
}

void TDV_ActAddIndividusFromFile::Actualise(TInfoObjetDV& IAct)
{
    TDV_Action::Actualise(IAct);
    // The mappings to questions are the only references of this action; the label is free text and
    // is not rewritten.
    DecaleCorrespondancesAction(Correspondance, IAct);
}

// The stored label and its translations travel together: a copy made
// while another language is active keeps the reference text.
void TDV_ActAddIndividusFromFile::Assign(const TPersistent& Source)
{
    TDV_Action::Assign(Source);
    const auto* s = SourceAction<TDV_ActAddIndividusFromFile>(Source);
    if (!s || s == this)
        return;
    FLibelle = s->FLibelle;
    TradLibelle.Assign(s->TradLibelle);
    Correspondance.Assign(s->Correspondance);
}

QString TDV_ActAddIndividusFromFile::Information() const
{
    return SAjoutIndividusCSV;
}

QString TDV_ActAddIndividusFromFile::Libelle() const
{
    // The text depends on the document as well as on the action, so code that needs the reference
    // text must use FLibelle.
    return TexteTraduit(DocumentAction(*this), FLibelle, TradLibelle);
}

// Writes where the user is working: into the translation of the active language if the document is
// translating and has an entry for it, otherwise into the reference label. No entry is created
// here, so with no entry for the active language the new value becomes the reference label.
void TDV_ActAddIndividusFromFile::SetLibelle(const QString& Value)
{
    const IDocumentDV* document = DocumentAction(*this);
    if (document && document->Traduire() && TradLibelle.Count() > 0) {
        const int i = TradLibelle.IndexOfLangueExt(document->LangueActive());
        if (i >= 0) {
            TradLibelle.SetChaine(i, Value);
            return;
        }
    }
    FLibelle = Value;
}

QString TDV_ActAddIndividusFromFile::GetNameHTML() const
{
    const TObjetDV* commande = CommandeAction(*this);
    // Action 2 of the command at index 7 gives "CMD_7_Act_2". Without a command the index is
    // written as -1, so the name is not empty, unlike that of the export action.
    return Format(QStringLiteral("CMD_%d_Act_%d"),
                  {commande ? commande->AbsoluteIndex() : -1, FAbsoluteIndex});
}

// Writes the label, then a file input on the next line, then the blank lines that separate it from
// what follows.
void TDV_ActAddIndividusFromFile::GetHTML(TStringList& Lines)
{
    Lines.Add(QStringLiteral("<br>"));
    QString texte = TexteVersHTML(Libelle(), false, false);
    int sauts = 1;
    // The question font and the number of line breaks come from the options of a TLDVNode
    // document. With no document, or one of another class, the cast gives null: the label keeps no
    // font markup and one break follows the input. An option of 0 gives no break at all.
    if (auto* document = dynamic_cast<TLDVNode*>(DocumentAction(*this))) {
        texte = FormatTextePoliceHTML(document->OptionDoc().PoliceQues, texte);
        sauts = document->OptionDoc().NbSautDeLigne;
    }
    Lines.Add(texte);
    Lines.Add(QStringLiteral("<br>"));
    Lines.Add(Format(QStringLiteral("<input type=\"file\" name=\"%s\" size=\"60\">"), {GetNameHTML()}));
    for (int i = 0; i < sauts; ++i)
        Lines.Add(QStringLiteral("<br>"));
}

void TDV_ActAddIndividusFromFile::ListeObjLangue(TLObjLangue& Lst)
{
    // The address of the member is passed, so the list deals with the action's own translations
    // and not with a copy.
    Lst.Add(&TradLibelle);
}

// ---- mails to several records ----------------------------------------------------------------------------

// The mail settings belong to the command element: their subject and
// acknowledgement follow the document's active language.
TDV_ActSendMailIndividus::TDV_ActSendMailIndividus(TLDV_Action* aParent)
    : TDV_Action(aParent), MessageSMTP(aParent ? aParent->Owner() : nullptr)
{
}

void TDV_ActSendMailIndividus::Init()
{
    TDV_Action::Init();
    IndividusFromAction = -1;
    MessageSMTP.Init();
}

void TDV_ActSendMailIndividus::SaveStream(TStream& Stream)
{
    // The number and the mail settings share one frame, so the settings are read from that frame
    // alone and cannot run into the next record.
    EcritCadreAction(Stream, [this](TStream& b) {
        StreamWriteInt32(b, IndividusFromAction);
        MessageSMTP.SaveToStream(b);
    });
}

void TDV_ActSendMailIndividus::LoadStream(TStream& Stream)
{
    TMemoryStream b;
    if (!LitCadreAction(Stream, b))
        return;
    IndividusFromAction = StreamReadInt32(b);
    MessageSMTP.LoadFromStream(b);
}

void TDV_ActSendMailIndividus::Assign(const TPersistent& Source)
{
    TDV_Action::Assign(Source);
    if (const auto* s = SourceAction<TDV_ActSendMailIndividus>(Source); s && s != this) {
        IndividusFromAction = s->IndividusFromAction;
        // These settings have translated texts, hence AssignReference, where the untranslated
        // settings of TDV_ActExportExcel use Assign.
        MessageSMTP.AssignReference(s->MessageSMTP);
    }
}

QString TDV_ActSendMailIndividus::Information() const
{
    return SEnvoiMessagesIndividus;
}

void TDV_ActSendMailIndividus::ListeObjLangue(TLObjLangue& Lst)
{
    // The action has no translatable text of its own; the mail settings add theirs.
    MessageSMTP.SetListeObjLangue(Lst);
}

// ---- records to an external base
// ----------------------------------------------------------------------------

void TDV_ActAddIndividus2Base::Init()
{
    TDV_Action::Init();
    IndividusFromAction = -1;
    ActionAdd2Base = -1;
    Commande = -1;
}

void TDV_ActAddIndividus2Base::SaveStream(TStream& Stream)
{
    EcritCadreAction(Stream, [this](TStream& b) {
        StreamWriteInt32(b, IndividusFromAction);
        StreamWriteInt32(b, ActionAdd2Base);
        StreamWriteInt32(b, Commande);
    });
}

void TDV_ActAddIndividus2Base::LoadStream(TStream& Stream)
{
    TMemoryStream b;
    if (!LitCadreAction(Stream, b))
        return;
    IndividusFromAction = StreamReadInt32(b);
    LecteurChamps l(b);
    l.Int(ActionAdd2Base);
    l.Int(Commande);
}

void TDV_ActAddIndividus2Base::Actualise(TInfoObjetDV& IAct)
{
    TDV_Action::Actualise(IAct);
    // ActionAdd2Base is an absolute index, so it takes the index shift and not the question number
    // shift used by the other actions.
    ActionAdd2Base = DecaleIndexAbsolu(ActionAdd2Base, IAct);
}

void TDV_ActAddIndividus2Base::Assign(const TPersistent& Source)
{
    TDV_Action::Assign(Source);
    if (const auto* s = SourceAction<TDV_ActAddIndividus2Base>(Source); s && s != this) {
        IndividusFromAction = s->IndividusFromAction;
        ActionAdd2Base = s->ActionAdd2Base;
        Commande = s->Commande;
    }
}

QString TDV_ActAddIndividus2Base::Information() const
{
    return SAjoutIndividusBase;
}

// ---- hours from a weekly planner
// ----------------------------------------------------------------------------

void TDV_ActCalculHoraire::Init()
{
    TDV_Action::Init();
    // The planner and the two destinations are held as pairs: the index goes to the file, the
    // pointer is used in the session. The four date and time elements have no current index, only
    // the pointers and the old indexes below.
    WeeklyPlannerIdx = CalculDestinationIdx = CalculCalcMoisIdx = -1;
    WeeklyPlannerObj = CalculDestinationObj = CalculCalcMoisObj = nullptr;
    // The old indexes stand in a fixed order on which MajObjetsDV relies: start date, end date,
    // start time, end time.
    for (qint32& i : FIndexAncien)
        i = -1;
    FHoraireDebDateObj = FHoraireFinDateObj = FHoraireDebHeureObj = FHoraireFinHeureObj = nullptr;
    TypeCalculConditionOk = TypeCalculConditionNOk = TTypeCalculHoraire::tchPlageHoraire;
    ConditionCalcul.clear();
}

void TDV_ActCalculHoraire::SaveStream(TStream& Stream)
{
    EcritCadreAction(Stream, [this](TStream& b) {
        // The stored indexes are written as they are, without a look at the pointers, so the
        // ttmSave notice must reach Actualise before SaveStream. Otherwise indexes from before the
        // last insertion would be saved. The four -1 that follow fill the 16 bytes that LoadStream
        // reads into FIndexAncien, which keeps the later fields in place.
        StreamWriteInt32(b, WeeklyPlannerIdx);
        // The date and time questions now come from the planner.
        for (int i = 0; i < 4; ++i)
            StreamWriteInt32(b, -1);
        StreamWriteInt32(b, CalculDestinationIdx);
        StreamWriteInt32(b, CalculCalcMoisIdx);
        StreamWriteByte(b, static_cast<quint8>(TypeCalculConditionOk));
        StreamWriteByte(b, static_cast<quint8>(TypeCalculConditionNOk));
        StreamWriteWideStr(b, ConditionCalcul);
    });
}

void TDV_ActCalculHoraire::LoadStream(TStream& Stream)
{
    TMemoryStream b;
    if (!LitCadreAction(Stream, b))
        return;
    // Only indexes are read here. The pointers stay as they are until the ttmLoad notice calls
    // MajObjetsDV.
    WeeklyPlannerIdx = StreamReadInt32(b);
    for (qint32& i : FIndexAncien)
        i = StreamReadInt32(b);
    CalculDestinationIdx = StreamReadInt32(b);
    LecteurChamps l(b);
    l.Int(CalculCalcMoisIdx);
    l.Octet(TypeCalculConditionOk);
    l.Octet(TypeCalculConditionNOk);
    l.Large(ConditionCalcul);
}

// Turns the indexes read from the file into element pointers. The planner must be found first,
// because the date and time elements are asked of it before the old indexes are tried.
void TDV_ActCalculHoraire::MajObjetsDV()
{
    IDocumentDV* document = DocumentAction(*this);
    if (!document)
        return;
    auto element = [document](qint32 index) { return index >= 0 ? document->GetObjetDV(index) : nullptr; };
    // An index of -1 leaves the planner pointer alone, whereas the two destinations at the end
    // become null for a negative index.
    if (WeeklyPlannerIdx != -1)
        WeeklyPlannerObj = element(WeeklyPlannerIdx);
    // Asks whether the planner element offers the date and time interface; a null planner or one
    // of another kind gives null, and the old indexes are then the only source.
    const auto* plage = dynamic_cast<const IPlageHorairePlanning*>(WeeklyPlannerObj);
    // Chooses each of the four elements separately. The planner's own element wins; failing that,
    // the old index is used, but only if it leads to an element of the expected class. If the
    // planner gives no start date and FIndexAncien[0] is 14, element 14 is taken when it is a
    // TDVDate and refused, giving null, when it is a text question.
    auto prend = [&](TObjetDV* duPlanning, int ancien, const char* classe) -> TObjetDV* {
        if (plage && duPlanning)
            return duPlanning;
        TObjetDV* e = FIndexAncien[ancien] != -1 ? element(FIndexAncien[ancien]) : nullptr;
        return e && InheritsFrom(e, QLatin1String(classe)) ? e : nullptr;
    };
    FHoraireDebDateObj = prend(plage ? plage->HoraireDebDateObj() : nullptr, 0, "TDVDate");
    FHoraireFinDateObj = prend(plage ? plage->HoraireFinDateObj() : nullptr, 1, "TDVDate");
    FHoraireDebHeureObj = prend(plage ? plage->HoraireDebHeureObj() : nullptr, 2, "TDVHeure");
    FHoraireFinHeureObj = prend(plage ? plage->HoraireFinHeureObj() : nullptr, 3, "TDVHeure");
    CalculDestinationObj = element(CalculDestinationIdx);
    CalculCalcMoisObj = element(CalculCalcMoisIdx);
}

void TDV_ActCalculHoraire::Actualise(TInfoObjetDV& IAct)
{
    TDV_Action::Actualise(IAct);
    // The condition names questions by number behind a Q, so its text needs rewriting only when
    // the change renumbers questions. This stands before the switch because it does not depend on
    // the element pointers.
    if (RenumeroteQuestions(IAct))
        ConditionCalcul = MajReferencesPrefixees(ConditionCalcul, IAct, QStringLiteral("Q"));
    switch (IAct.TypeModifOriginal()) {
    case TTMajQuestionnaire::ttmLoad:
        MajObjetsDV();
        break;
    case TTMajQuestionnaire::ttmDelete:
        // The deleted element is freed after the notice: no reference to it
        // may outlive it, the planner's date and time questions included.
        MajReferenceAction(WeeklyPlannerObj, WeeklyPlannerIdx, IAct);
        MajReferenceAction(CalculDestinationObj, CalculDestinationIdx, IAct);
        MajReferenceAction(CalculCalcMoisObj, CalculCalcMoisIdx, IAct);
        // These four have no index to keep up, so clearing the pointer is enough.
        for (TObjetDV** o :
             {&FHoraireDebDateObj, &FHoraireFinDateObj, &FHoraireDebHeureObj, &FHoraireFinHeureObj})
            *o = EffaceReferenceObjet(*o, IAct);
        break;
    case TTMajQuestionnaire::ttmChangeType:
        // A change of type puts a new element object in place of the old one. The index does not
        // change, but a pointer kept to the old object would be left hanging.
        WeeklyPlannerObj = RemplaceReferenceObjet(WeeklyPlannerObj, IAct);
        CalculDestinationObj = RemplaceReferenceObjet(CalculDestinationObj, IAct);
        CalculCalcMoisObj = RemplaceReferenceObjet(CalculCalcMoisObj, IAct);
        for (TObjetDV** o :
             {&FHoraireDebDateObj, &FHoraireFinDateObj, &FHoraireDebHeureObj, &FHoraireFinHeureObj})
            *o = RemplaceReferenceObjet(*o, IAct);
        break;
    case TTMajQuestionnaire::ttmSave:
        // Refreshes the indexes from the pointers just before the action is written. A null
        // pointer leaves its index alone, so a reference that could not be resolved keeps its
        // stored number.
        if (WeeklyPlannerObj)
            WeeklyPlannerIdx = WeeklyPlannerObj->AbsoluteIndex();
        if (CalculDestinationObj)
            CalculDestinationIdx = CalculDestinationObj->AbsoluteIndex();
        if (CalculCalcMoisObj)
            CalculCalcMoisIdx = CalculCalcMoisObj->AbsoluteIndex();
        break;
    default:
        break;
    }
}

void TDV_ActCalculHoraire::Assign(const TPersistent& Source)
{
    TDV_Action::Assign(Source);
    const auto* s = SourceAction<TDV_ActCalculHoraire>(Source);
    if (!s || s == this)
        return;
    WeeklyPlannerIdx = s->WeeklyPlannerIdx;
    // Pointers are copied, not the elements: both actions then refer to the same planner and
    // questions, and neither owns them. The copy needs the delete notices as much as the source
    // does.
    WeeklyPlannerObj = s->WeeklyPlannerObj;
    CalculDestinationIdx = s->CalculDestinationIdx;
    CalculDestinationObj = s->CalculDestinationObj;
    CalculCalcMoisIdx = s->CalculCalcMoisIdx;
    CalculCalcMoisObj = s->CalculCalcMoisObj;
    for (int i = 0; i < 4; ++i)
        FIndexAncien[i] = s->FIndexAncien[i];
    FHoraireDebDateObj = s->FHoraireDebDateObj;
    FHoraireFinDateObj = s->FHoraireFinDateObj;
    FHoraireDebHeureObj = s->FHoraireDebHeureObj;
    FHoraireFinHeureObj = s->FHoraireFinHeureObj;
    TypeCalculConditionOk = s->TypeCalculConditionOk;
    TypeCalculConditionNOk = s->TypeCalculConditionNOk;
    ConditionCalcul = s->ConditionCalcul;
}

QString TDV_ActCalculHoraire::Information() const
{
    return SCalculerHoraire;
}

// ---- recap file ------------------------------------------------------------------------------------------

void TDV_ActionStructureRecapItem::Init()
{
    TObjectWithStream::Init();
    Question = nullptr;
    FQuestionIdx = -1;
}

// Refreshes the stored index from the question when there is one. With no question the last index
// is returned, so a reference read from a file and not yet resolved is written back unchanged.
qint32 TDV_ActionStructureRecapItem::QuestionIdx()
{
    if (Question)
        FQuestionIdx = Question->AbsoluteIndex();
    return FQuestionIdx;
}

void TDV_ActionStructureRecapItem::SaveStream(TStream& block)
{
    StreamWriteInt32(block, QuestionIdx());
}

void TDV_ActionStructureRecapItem::LoadStream(TStream& block)
{
    // The question pointer is not set here; the ttmLoad notice resolves it in
    // TDV_ActSaveRecap::Actualise.
    LecteurChamps(block).Int(FQuestionIdx);
}

void TDV_ActionStructureRecapItem::Assign(const TDV_ActionStructureRecapItem& Source)
{
    Question = Source.Question;
    FQuestionIdx = Source.FQuestionIdx;
}

TDV_ActionStructureRecapItem* TDV_ActionStructureRecap::Add()
{
    auto item = New<TDV_ActionStructureRecapItem>();
    // The raw pointer is taken before the move empties item. The list owns the new entry, and the
    // caller may fill it but must not delete it.
    TDV_ActionStructureRecapItem* p = item.get();
    Add(std::move(item));
    return p;
}

void TDV_ActSaveRecap::Init()
{
    TDV_Action::Init();
    FIsNomAleatoire = true;
    FIsNomPredefinitQuest = false;
    ChampQuestObj = AffecterQuestObj = nullptr;
    FChampQuestIdx = FAffecterQuestIdx = -1;
    IsAffecterQuest = false;
    StructureRecap.Init();
}

// The random name and the name taken from a question exclude each other; turning one off does not
// turn the other on.
void TDV_ActSaveRecap::SetIsNomAleatoire(bool Value)
{
    FIsNomAleatoire = Value;
    if (Value)
        FIsNomPredefinitQuest = false;
}

void TDV_ActSaveRecap::SetIsNomPredefinitQuest(bool Value)
{
    FIsNomPredefinitQuest = Value;
    if (Value)
        FIsNomAleatoire = false;
}

// The index always comes from the pointer, and a null pointer overwrites the stored index with -1.
// Call it, and therefore SaveStream, only after the ttmLoad notice has resolved the pointers.
qint32 TDV_ActSaveRecap::ChampQuestIdx()
{
    FChampQuestIdx = IndexObjetAction(ChampQuestObj);
    return FChampQuestIdx;
}

qint32 TDV_ActSaveRecap::AffecterQuestIdx()
{
    FAffecterQuestIdx = IndexObjetAction(AffecterQuestObj);
    return FAffecterQuestIdx;
}

void TDV_ActSaveRecap::SaveStream(TStream& Stream)
{
    StreamWriteBool(Stream, FIsNomAleatoire);
    StreamWriteBool(Stream, FIsNomPredefinitQuest);
    // The getters are called here, not the stored indexes, so positions changed since the last
    // notice are written correctly without a save notice.
    StreamWriteInt32(Stream, ChampQuestIdx());
    StreamWriteBool(Stream, IsAffecterQuest);
    StreamWriteInt32(Stream, AffecterQuestIdx());
    StructureRecap.SaveToStream(Stream);
}

void TDV_ActSaveRecap::LoadStream(TStream& Stream)
{
    LecteurChamps l(Stream);
    l.Bool(FIsNomAleatoire);
    l.Bool(FIsNomPredefinitQuest);
    // The index goes into the field directly; its pointer follows with the ttmLoad notice.
    l.Int(FChampQuestIdx);
    l.Bool(IsAffecterQuest);
    l.Int(FAffecterQuestIdx);
    StructureRecap.LoadFromStream(Stream);
}

void TDV_ActSaveRecap::Actualise(TInfoObjetDV& IAct)
{
    TDV_Action::Actualise(IAct);
    MajReferenceAction(ChampQuestObj, FChampQuestIdx, IAct);
    MajReferenceAction(AffecterQuestObj, FAffecterQuestIdx, IAct);
    for (int i = 0; i < StructureRecap.Count(); ++i) {
        TDV_ActionStructureRecapItem* item = StructureRecap.Items(i);
        // The index is reached through accessors, so the update works on a local copy that must be
        // written back. Without that, a deletion would clear the pointer but leave the old index,
        // and QuestionIdx would then save the number of a question that is gone.
        qint32 idx = item->QuestionIdxLu();
        MajReferenceAction(item->Question, idx, IAct);
        item->SetQuestionIdx(idx);
    }
}

void TDV_ActSaveRecap::Assign(const TPersistent& Source)
{
    TDV_Action::Assign(Source);
    const auto* s = SourceAction<TDV_ActSaveRecap>(Source);
    if (!s || s == this)
        return;
    FIsNomAleatoire = s->FIsNomAleatoire;
    FIsNomPredefinitQuest = s->FIsNomPredefinitQuest;
    // Each pointer is copied with its index, so the pair stays consistent whether or not the
    // source has been resolved. The questions are shared and not owned by either action.
    ChampQuestObj = s->ChampQuestObj;
    FChampQuestIdx = s->FChampQuestIdx;
    IsAffecterQuest = s->IsAffecterQuest;
    AffecterQuestObj = s->AffecterQuestObj;
    FAffecterQuestIdx = s->FAffecterQuestIdx;
    StructureRecap.Assign(s->StructureRecap);
}

QString TDV_ActSaveRecap::Information() const
{
    return SEnregistrementRecap;
}

// Registers the action classes defined here. A new class of this group needs its own line,
// including one derived from another action: TDV_ActRecupFromBase is listed besides its parent.
void RegistreActionsCommande()
{
    RegisterActionDV<TDV_ActInstallCGI>();
    RegisterActionDV<TDV_ActAdd2Base>();
    RegisterActionDV<TDV_ActRecupFromBase>();
    RegisterActionDV<TDV_ActExportExcel>();
    RegisterActionDV<TDV_ActAffectation>();
    RegisterActionDV<TDV_ActRegroupe>();
    RegisterActionDV<TDV_ActSavePageHTML>();
    RegisterActionDV<TDV_ActSaveFlotPageHTMLenPDF>();
    RegisterActionDV<TDV_ActAddIndividusFromFile>();
    RegisterActionDV<TDV_ActSendMailIndividus>();
    RegisterActionDV<TDV_ActAddIndividus2Base>();
    RegisterActionDV<TDV_ActCalculHoraire>();
    RegisterActionDV<TDV_ActSaveRecap>();
}
