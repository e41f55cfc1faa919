/*
 * Implements two elements that hold work for the server: a command that owns a list of actions,
 * and a mail that owns its message settings. Each override runs the TObjetDV version first and
 * then passes the same request on to the owned object, so loading, renumbering, copying and
 * language handling reach both levels. The stream methods come in pairs whose field order must
 * match. The command also writes page content, by letting its actions add to the page body.
 */
#include "survey/elements/elementscommande.h"

#include "base/streamio.h"
#include "base/tlobjlangue.h"
#include "platform/tstringlist.h"
#include "survey/elements/elementsstream.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/majreferences.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"

namespace {

const QString SCommandeDV = QStringLiteral("Commande");
const QString SEnvoiMailDV = QStringLiteral("Envoi de mail");

// A list is stored as one text of its lines.
QString TexteListeMail(const TStringList& Liste)
{
    return Liste.Text();
}

// When the field can't be read the list is left alone, so it keeps what the caller's Init gave it.
void LitListeMail(LecteurChamps& l, TStringList& Liste)
{
    QString texte;
    if (l.Ansi(texte))
        Liste.SetText(texte);
}

// Tells whether the change moves question numbers; other changes leave the mail's references as
// they are.
bool EstInsertionOuSuppressionMail(const TInfoObjetDV& IODV)
{
    return RenumeroteQuestions(IODV);
}

} // namespace

// ---- command -------------------------------------------------------------------------------------------

TDVCommand::TDVCommand(TObject* AOwner) : TObjetDV(AOwner), FLstActions(std::make_unique<TLDV_Action>(this))
{
}

TDVCommand::~TDVCommand() = default;

void TDVCommand::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SCommandeDV);
    FLstActions->Init();
}

QString TDVCommand::GetTypeObjet() const
{
    return SCommandeDV;
}

void TDVCommand::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // The action stream runs to the end of the block, so nothing can be written after it.
    FLstActions->SaveToStream(Flx);
}

void TDVCommand::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    // The list is initialised again before reading, as Init or an earlier load may already have
    // run on this element.
    FLstActions->Init();
    FLstActions->LoadFromStream(Flx);
}

void TDVCommand::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    FLstActions->Actualise(IODV);
}

// The actions follow the change of reference language too, but the value returned is the base
// element's alone.
int TDVCommand::ChangeLangueReference(qint32 LangueID)
{
    const int r = TObjetDV::ChangeLangueReference(LangueID);
    for (int i = 0; i < FLstActions->Count(); ++i)
        FLstActions->GetItem(i)->ChangeLangueReference(LangueID);
    return r;
}

void TDVCommand::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    // A copy limited to the notes stops here and leaves this element's actions untouched.
    if (TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    // A source of another class gives only its common data; the actions then stay as they were.
    if (const auto* s = dynamic_cast<const TDVCommand*>(&Source))
        FLstActions->Assign(*s->FLstActions);
}

void TDVCommand::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    for (int i = 0; i < FLstActions->Count(); ++i)
        FLstActions->GetItem(i)->GetFichierAttached(TSL);
}

TLObjLangue* TDVCommand::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDV::GetListeObjLangue();
    // Without a document the actions' texts are left out, and the list holds just the element's
    // own.
    if (DocumentDV())
        FLstActions->ListeObjLangue(*liste);
    return liste;
}

// Actions write in list order, so their order in the list is their order in the page. Index is
// returned unchanged, and an index outside the page list writes nothing.
int TDVCommand::GetHTML2(TObject*, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*, bool,
                         int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    if (!PHtm || IdxPHtm < 0 || IdxPHtm >= PHtm->Count())
        return Index;
    for (int i = 0; i < FLstActions->Count(); ++i)
        FLstActions->GetItem(i)->GetHTML(PHtm->GetItem(IdxPHtm)->CorpsHTML);
    return Index;
}

// ---- send mail -------------------------------------------------------------------------------------------

// The mail settings belong to the element: their subject and
// acknowledgement read in the document's active language.
TDVSendMail::TDVSendMail(TObject* AOwner)
    : TObjetDV(AOwner), FMessageSMTP(std::make_unique<TParametreMessageSMTP>(this))
{
}

TDVSendMail::~TDVSendMail() = default;

void TDVSendMail::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SEnvoiMailDV);
    FMessageSMTP->Init();
    EnvoiMessageAlaValidationPage = true;
    SetLibelleATraduire(true);
}

QString TDVSendMail::GetTypeObjet() const
{
    return SEnvoiMailDV;
}

void TDVSendMail::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // The fields carry no names or tags, so their order is the format. Moving, adding or removing
    // one here without the same change in LoadStream shifts every field after it.
    const TParametreMessageSMTP& m = *FMessageSMTP;
    StreamWriteAnsiStr(Flx, m.ServeurSMTP);
    StreamWriteAnsiStr(Flx, TexteListeMail(m.Destinataires));
    StreamWriteAnsiStr(Flx, TexteListeMail(m.DestinatairesCC));
    StreamWriteAnsiStr(Flx, TexteListeMail(m.DestinatairesBCC));
    // The reference text: saving while another language is active must not
    // put its translation in the reference's place.
    StreamWriteAnsiStr(Flx, m.ARMessageStocke());
    StreamWriteInt32(Flx, m.ARMailQuest);
    StreamWriteAnsiStr(Flx, m.AdresseExpediteur);
    StreamWriteAnsiStr(Flx, m.ARMessFile);
    StreamWriteAnsiStr(Flx, TexteListeMail(m.FichiersJoint));
    StreamWriteAnsiStr(Flx, m.SujetStocke());
    StreamWriteInt32(Flx, m.AdresseExpediteurQuest);
    StreamWriteBool(Flx, EnvoiMessageAlaValidationPage);
    StreamWriteBool(Flx, m.IsARMessageHTML);
    m.ARMessageTrad().SaveToStream(Flx);
    m.SujetTrad().SaveToStream(Flx);
}

void TDVSendMail::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    TParametreMessageSMTP& m = *FMessageSMTP;
    // A block cut short leaves the later fields at their defaults.
    m.Init();
    // Reset with the settings, so that a reused element doesn't keep its former choice when the
    // block ends early.
    EnvoiMessageAlaValidationPage = true;
    LecteurChamps l(Flx);
    l.Ansi(m.ServeurSMTP);
    LitListeMail(l, m.Destinataires);
    LitListeMail(l, m.DestinatairesCC);
    LitListeMail(l, m.DestinatairesBCC);
    QString texte;
    // The text is set only after a successful read; otherwise a short block would store whatever
    // the local variable held.
    if (l.Ansi(texte))
        m.SetARMessage(texte);
    l.Int(m.ARMailQuest);
    l.Ansi(m.AdresseExpediteur);
    l.Ansi(m.ARMessFile);
    LitListeMail(l, m.FichiersJoint);
    if (l.Ansi(texte))
        m.SetSujet(texte);
    l.Int(m.AdresseExpediteurQuest);
    l.Bool(EnvoiMessageAlaValidationPage);
    l.Bool(m.IsARMessageHTML);
    // The two translation lists are read straight from the stream, after the last simple field and
    // in the order they were saved.
    m.ARMessageTrad().LoadFromStream(Flx);
    m.SujetTrad().LoadFromStream(Flx);
}

void TDVSendMail::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    if (!EstInsertionOuSuppressionMail(IODV))
        return;
    TParametreMessageSMTP& m = *FMessageSMTP;
    // The reference text and each translation are renumbered alike, so no
    // language takes another's text.
    if (m.ARMessFile.trimmed().isEmpty()) {
        // Only a text typed in the settings is renumbered. When a message file is named, the
        // stored text and its translations are left alone.
        m.SetARMessage(MajReferencesPrefixees(m.ARMessageStocke(), IODV, QStringLiteral("#")));
        for (int i = 0; i < m.ARMessageTrad().Count(); ++i)
            m.ARMessageTrad().SetChaine(
                i, MajReferencesPrefixees(m.ARMessageTrad().GetChaine(i), IODV, QStringLiteral("#")));
    }
    // The question that supplies the address is followed only when no fixed recipient is listed.
    if (m.Destinataires.Count() == 0)
        MajNumeroQuestion(m.ARMailQuest, IODV);
    // Zero or less names no question, so there is nothing to renumber.
    if (m.AdresseExpediteurQuest > 0)
        MajNumeroQuestion(m.AdresseExpediteurQuest, IODV);
}

void TDVSendMail::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    if (TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    if (const auto* s = dynamic_cast<const TDVSendMail*>(&Source)) {
        FMessageSMTP->AssignReference(*s->FMessageSMTP);
        // This flag belongs to the element and not to the message settings, so it needs its own
        // copy.
        EnvoiMessageAlaValidationPage = s->EnvoiMessageAlaValidationPage;
    }
}

void TDVSendMail::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    // The message file is resolved against the document's location before it is added; the files
    // listed in FichiersJoint are not added here.
    AjouteFichierAttache(TSL, GetCheminFichierDocument(DocumentDV(), FMessageSMTP->ARMessFile));
}

TLObjLangue* TDVSendMail::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDV::GetListeObjLangue();
    // As for the command, the mail's texts join the list only when the element has a document.
    if (DocumentDV())
        FMessageSMTP->SetListeObjLangue(*liste);
    return liste;
}
