/*
 * Gives a page what a returning respondent needs: a link that calls GetPWD for a forgotten
 * password, and a function with hidden fields that asks for another record. In both elements
 * GetHTML2 registers the page list, looks up the page, stops if there is none, and otherwise
 * writes into that page's lists. Templates, mail settings and criteria are only stored, copied or
 * updated here and do not change the HTML. The password element saves its settings as a framed
 * block, while the other writes its fields straight into the stream.
 */
#include "survey/elements/elementsrepondant.h"

#include "base/format.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/model/dvstextes.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/scripts/stylespage.h"

namespace {

const QString SRappelMotDePasse = QStringLiteral("Rappel du mot de passe");
const QString SRepriseMultiIndiv = QStringLiteral("Sommaire pour la reprise multi-individus");

} // namespace

// ---- forgotten password ----------------------------------------------------------------------------------

TDV_MotPasseOublier::TDV_MotPasseOublier(TObject* AOwner)
    : TObjetDV(AOwner), FMessageSMTP(std::make_unique<TParametreMessageSMTP>(this))
{
}

TDV_MotPasseOublier::~TDV_MotPasseOublier() = default;

void TDV_MotPasseOublier::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FichierModele.clear();
    ChampQuestionMPS.clear();
    ChampReponseMPS.clear();
    TypeRappel = TDV_TypeRappelMotDePasse::trEmail;
    ModelePopup.clear();
    ModeleNonValide.clear();
    // The object made in the constructor is reset in place. Loading and copying also work on it
    // without replacing it, so a reference obtained from MessageSMTP() stays valid as long as the
    // element lives.
    FMessageSMTP->Init();
    UseVerifQuest = true;
    SetLibelleATraduire(true);
    FFieldName = Format(QStringLiteral("%s : %s"), {GetTypeObjet(), Fld});
}

QString TDV_MotPasseOublier::GetTypeObjet() const
{
    return SRappelMotDePasse;
}

// The field name is derived from the type and the text. SetLibelle, Actualise and LoadStream
// therefore call this after their base version has dealt with the text.
void TDV_MotPasseOublier::MajNomChamp()
{
    FFieldName = Format(QStringLiteral("%s : %s"), {GetTypeObjet(), FTexte});
}

void TDV_MotPasseOublier::SetLibelle(const QString& Chaine)
{
    TObjetDV::SetLibelle(Chaine);
    MajNomChamp();
}

void TDV_MotPasseOublier::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    MajNomChamp();
}

void TDV_MotPasseOublier::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // The block is preceded by its size, so LoadStream can lift it out whole before reading a
    // field. The message settings sit between ModeleNonValide and UseVerifQuest in the same block,
    // and both sides must keep that place.
    EcritCadreAction(Flx, [&](TStream& b) {
        StreamWriteAnsiStr(b, FichierModele);
        StreamWriteAnsiStr(b, ChampQuestionMPS);
        StreamWriteAnsiStr(b, ChampReponseMPS);
        StreamWriteInt32(b, static_cast<qint32>(TypeRappel));
        StreamWriteAnsiStr(b, ModelePopup);
        StreamWriteAnsiStr(b, ModeleNonValide);
        FMessageSMTP->SaveToStream(b);
        StreamWriteBool(b, UseVerifQuest);
    });
}

void TDV_MotPasseOublier::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    // Done before the end test, so a record that holds only the base part still gets its field
    // name.
    MajNomChamp();
    if (Flx.AtEnd())
        return;
    // The fields are read from this separate block, so a short one ends the reading there instead
    // of running into whatever follows in Flx.
    TMemoryStream b;
    ReadSubBlockMaybeCut(Flx, b);
    b.SetPosition(0);
    LecteurChamps l(b);
    l.Ansi(FichierModele);
    l.Ansi(ChampQuestionMPS);
    l.Ansi(ChampReponseMPS);
    l.Enum(TypeRappel);
    l.Ansi(ModelePopup);
    l.Ansi(ModeleNonValide);
    FMessageSMTP->LoadFromStream(b);
    // A block that ends before this flag gives true, whereas the other fields read through l would
    // keep the value they had before the load.
    UseVerifQuest = true;
    l.Bool(UseVerifQuest);
}

void TDV_MotPasseOublier::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    // With tcAttrNotes only what the base copies is taken, and the password settings stay as they
    // are.
    if (TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    if (const auto* s = dynamic_cast<const TDV_MotPasseOublier*>(&Source)) {
        FichierModele = s->FichierModele;
        ChampQuestionMPS = s->ChampQuestionMPS;
        ChampReponseMPS = s->ChampReponseMPS;
        TypeRappel = s->TypeRappel;
        ModelePopup = s->ModelePopup;
        ModeleNonValide = s->ModeleNonValide;
        FMessageSMTP->AssignReference(*s->FMessageSMTP);
        UseVerifQuest = s->UseVerifQuest;
    }
}

// The page shows the same link as the input representation, so a change to that method changes
// both.
void TDV_MotPasseOublier::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDV_MotPasseOublier::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*,
                                  QList<TObject*>*, bool InTableau, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    TDVPageHTML* page = PageContenu(PHtm, IdxPHtm);
    if (!page)
        return Index;
    // Raised on the whole page list rather than on the page, and only once a page has been found
    // to hold the link.
    PHtm->IsGetPWD = true;
    GetHTML(Sender, page->CorpsHTML, InTableau);
    AjouteSautsDeLigne(page->CorpsHTML);
    return Index;
}

void TDV_MotPasseOublier::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    // The last argument is true only for trMemeFenetre; trEmail and trPopup both give false, so
    // this call does not tell them apart. The label goes through TexteVersHTML because it lands
    // inside markup.
    TSL.Add(Format(QStringLiteral("<a href=\"#\" onclick=\"GetPWD(document.MRLFLD,'[IDENT1]',%s)\">%s</a>"),
                   {TypeRappel == TDV_TypeRappelMotDePasse::trMemeFenetre ? QStringLiteral("true")
                                                                          : QStringLiteral("false"),
                    TexteVersHTML(Libelle(), false, false)}));
}

// ---- multi-record resume --------------------------------------------------------------------------------

TDVRepriseMultiIndiv::TDVRepriseMultiIndiv(TObject* AOwner) : TObjetDV(AOwner) {}

TDVRepriseMultiIndiv::~TDVRepriseMultiIndiv() = default;

void TDVRepriseMultiIndiv::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SRepriseMultiIndiv);
    ListeAfficheQuest.Init();
    ListeAfficheQuest.Clear();
    UseCriteres = false;
    Criteres.Init();
    Criteres.Clear();
}

QString TDVRepriseMultiIndiv::GetTypeObjet() const
{
    return SRepriseMultiIndiv;
}

// Resolved against the current document on each call; FFichierModele keeps the stored name, which
// is the one SaveStream writes.
QString TDVRepriseMultiIndiv::GetFichierModele() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichierModele);
}

void TDVRepriseMultiIndiv::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteAnsiStr(Flx, FFichierModele);
    ListeAfficheQuest.SaveToStream(Flx);
    StreamWriteBool(Flx, UseCriteres);
    Criteres.SaveToStream(Flx);
}

void TDVRepriseMultiIndiv::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    l.Ansi(FFichierModele);
    // LecteurChamps guards only its own readers, so the two lists need this test before they read
    // from Flx themselves. Both sides share one stream and thus one position. A record that ends
    // early leaves the remaining members as they were.
    if (l.Reste())
        ListeAfficheQuest.LoadFromStream(Flx);
    l.Bool(UseCriteres);
    if (l.Reste())
        Criteres.LoadFromStream(Flx);
}

void TDVRepriseMultiIndiv::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // The displayed list and the criteria both refer to questions by number, so both have to
    // follow a renumbering or they would point at other questions.
    ListeAfficheQuest.DecaleNoQuestions(IODV);
    for (int i = 0; i < Criteres.Count(); ++i)
        Criteres.Items(i)->NumQuest = DecaleNoQuestion(Criteres.Items(i)->NumQuest, IODV);
}

int TDVRepriseMultiIndiv::ChangeLangueReference(qint32 LangueID)
{
    const int r = TObjetDV::ChangeLangueReference(LangueID);
    // Replaces the stored name itself, so the next save writes the file of the active language.
    FFichierModele = GetCheminFichierLangueActive(DocumentDV(), FFichierModele);
    return r;
}

void TDVRepriseMultiIndiv::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    if (TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    if (const auto* s = dynamic_cast<const TDVRepriseMultiIndiv*>(&Source)) {
        // Takes the path as the source's document resolves it: the copy may belong to another
        // document, where the stored name could lead elsewhere.
        FFichierModele = s->GetFichierModele();
        ListeAfficheQuest.Assign(s->ListeAfficheQuest);
        UseCriteres = s->UseCriteres;
        Criteres.Assign(s->Criteres);
    }
}

void TDVRepriseMultiIndiv::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    const QString modele = GetFichierModele();
    // With AllFiles the template is listed along with the files it refers to, and its scripts and
    // style sheets are collected into the document's temporary lists. A template that cannot be
    // read adds nothing in this case. Without AllFiles only the template is listed, if it exists.
    if (AllFiles()) {
        if (AjouteFichiersModele(TSL, modele, true))
            if (auto* document = dynamic_cast<TLDVNode*>(DocumentDV())) {
                GetScriptsFichierHTML(modele, document->TmpJvsFile());
                GetFeuillesStyleFichierHTML(modele, document->TmpCSSFile());
            }
    } else
        AjouteFichierAttache(TSL, modele);
}

int TDVRepriseMultiIndiv::GetHTML2(TObject*, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                                   bool, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    TDVPageHTML* page = PageContenu(PHtm, IdxPHtm);
    if (!page)
        return Index;
    // Previews only fill the fields: nothing is posted outside deployment.
    const bool soumet = DocumentDV() && DocumentDV()->ModDravenhol() == TTypeModUtilisation::tmuDeploiement;
    page->Jvs.Add(QStringLiteral("function AfficherAutreIndiv(Param1,Param2,Param3)"));
    page->Jvs.Add(QStringLiteral("{"));
    // LOADINDIV and NEWINDIV must match the names of the hidden inputs written below. GOTOPAGE
    // gets no input from this element, so the form has to supply it.
    page->Jvs.Add(QStringLiteral("document.MRLFLD.LOADINDIV.value=Param1;"));
    page->Jvs.Add(QStringLiteral("document.MRLFLD.NEWINDIV.value=Param2;"));
    page->Jvs.Add(QStringLiteral("document.MRLFLD.GOTOPAGE.value=Param3;"));
    // Comes after the three assignments so that the form is sent with the new values. Without a
    // document soumet is false and the call is left out.
    if (soumet)
        page->Jvs.Add(QStringLiteral("SubmitForm(document.MRLFLD);"));
    page->Jvs.Add(QStringLiteral("return true;"));
    page->Jvs.Add(QStringLiteral("}"));
    page->CorpsHTML.Add(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"LOADINDIV\" VALUE=\"\">"));
    page->CorpsHTML.Add(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"NEWINDIV\" VALUE=\"\">"));
    page->CorpsHTML.Add(QStringLiteral("[SUMMARYINDIV]"));
    return Index;
}
