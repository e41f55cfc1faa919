/*
 * Holds the settings of one outgoing mail, checks whether they suffice to send it, and saves and
 * loads them as a flat sequence of fields. The subject and the message each exist as a stored text
 * plus a set of translations: the getters pick between them through the owner's document, while
 * saving writes both as they are. SaveStream and LoadStream must handle the fields in the same
 * order, since nothing in the block identifies them.
 */
#include "survey/model/tparametremessagesmtp.h"

#include "base/streamio.h"
#include "base/tlobjlangue.h"
#include "survey/model/dvstraductions.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tcstmobjetdv.h"

namespace {

// Texts of the block are stored trimmed; a list is one text of its lines.
void EcritTexte(TStream& block, const QString& texte)
{
    StreamWriteAnsiStr(block, TrimCtl(texte));
}

void LitTexte(TStream& block, QString& texte)
{
    // A block may end before this field; the caller's text then keeps its value.
    if (block.AtEnd())
        return;
    StreamReadAnsiStr(block, texte);
    texte = TrimCtl(texte);
}

void LitListe(TStream& block, TStringList& liste)
{
    // Without this test, a block that ends here would pass an empty text to SetText and wipe the
    // list instead of leaving it as it was.
    if (block.AtEnd())
        return;
    QString texte;
    LitTexte(block, texte);
    liste.SetText(texte);
}

} // namespace

IDocumentDV* TParametreMessageSMTP::Document() const
{
    // The cast of a null owner gives null, so an object without an owner and one owned by another
    // kind of object both end up without a document.
    if (const auto* element = dynamic_cast<const TCstmObjetDV*>(FOWner))
        return element->DocumentDV();
    return nullptr;
}

void TParametreMessageSMTP::Init()
{
    TObjectWithStream::Init();
    ARMailQuest = -1;
    AdresseExpediteurQuest = -1;
    IsARMessageHTML = false;
    ServeurSMTP.clear();
    ARMessFile.clear();
    AdresseExpediteur.clear();
    FARMessage.clear();
    FSujet.clear();
    UserID.clear();
    ARMailMPS.clear();
    FichiersJoint.Clear();
    DestinatairesBCC.Clear();
    Destinataires.Clear();
    DestinatairesCC.Clear();
}

void TParametreMessageSMTP::Assign(const TParametreMessageSMTP& source)
{
    ARMailQuest = source.ARMailQuest;
    AdresseExpediteur = source.AdresseExpediteur;
    ServeurSMTP = source.ServeurSMTP;
    // Reading through the getters puts the source's text in the active language into the stored
    // text here; AssignReference then overwrites both with the stored ones. FOWner is not copied,
    // so the copy goes on translating through its own owner.
    FARMessage = source.ARMessage();
    FSujet = source.Sujet();
    ARMessFile = source.ARMessFile;
    FichiersJoint.Assign(source.FichiersJoint);
    DestinatairesBCC.Assign(source.DestinatairesBCC);
    Destinataires.Assign(source.Destinataires);
    DestinatairesCC.Assign(source.DestinatairesCC);
    UserID = source.UserID;
    ARMailMPS = source.ARMailMPS;
    AdresseExpediteurQuest = source.AdresseExpediteurQuest;
    IsARMessageHTML = source.IsARMessageHTML;
    FARMessageTrad.Assign(source.FARMessageTrad);
    FSujetTrad.Assign(source.FSujetTrad);
}

QString TParametreMessageSMTP::ARMessage() const
{
    return GetTexteTraduit(Document(), FARMessageTrad, FARMessage);
}

QString TParametreMessageSMTP::Sujet() const
{
    return GetTexteTraduit(Document(), FSujetTrad, FSujet);
}

void TParametreMessageSMTP::ChangeLangueReference(qint32 langueID)
{
    // An object without an owner goes on; only an owner of another kind stops the change. Each
    // text is then switched separately, and one without a translation in langueID keeps its
    // present content.
    if (FOWner && !dynamic_cast<const TCstmObjetDV*>(FOWner))
        return;
    if (const int i = FARMessageTrad.IndexOfLangueID(langueID); i >= 0)
        FARMessage = FARMessageTrad.GetChaine(i);
    if (const int i = FSujetTrad.IndexOfLangueID(langueID); i >= 0)
        FSujet = FSujetTrad.GetChaine(i);
}

void TParametreMessageSMTP::SetListeObjLangue(TLObjLangue& liste)
{
    IDocumentDV* document = Document();
    if (!document)
        return;
    document->CheckTraduction(FSujetTrad, FSujet);
    // The list receives the address of a member, so the entry is valid only while this object
    // lives.
    liste.Add(&FSujetTrad);
    if (!TrimCtl(FARMessage).isEmpty()) {
        document->CheckTraduction(FARMessageTrad, FARMessage);
        liste.Add(&FARMessageTrad);
    }
}

bool TParametreMessageSMTP::VerifProprietes() const
{
    // Question numbers count only above 0, so the default -1 means none. With ARMailQuest at -1,
    // one entry in Destinataires or a non-blank ARMailMPS still meets the recipient test, but
    // entries in DestinatairesCC or DestinatairesBCC alone do not. Message and subject are tested
    // as read in the active language.
    return !TrimCtl(ServeurSMTP).isEmpty()
           && (!TrimCtl(AdresseExpediteur).isEmpty() || AdresseExpediteurQuest > 0)
           && (!TrimCtl(ARMessage()).isEmpty() || !TrimCtl(ARMessFile).isEmpty())
           && (ARMailQuest > 0 || Destinataires.Count() > 0 || !TrimCtl(ARMailMPS).isEmpty())
           && !TrimCtl(Sujet()).isEmpty();
}

void TParametreMessageSMTP::SaveStream(TStream& block)
{
    EcritTexte(block, ServeurSMTP);
    EcritTexte(block, Destinataires.Text());
    EcritTexte(block, DestinatairesCC.Text());
    EcritTexte(block, DestinatairesBCC.Text());
    EcritTexte(block, FARMessage);
    StreamWriteInt32(block, ARMailQuest);
    EcritTexte(block, AdresseExpediteur);
    EcritTexte(block, ARMessFile);
    EcritTexte(block, FichiersJoint.Text());
    EcritTexte(block, FSujet);
    EcritTexte(block, UserID);
    EcritTexte(block, ARMailMPS);
    StreamWriteInt32(block, AdresseExpediteurQuest);
    StreamWriteBool(block, IsARMessageHTML);
    FARMessageTrad.SaveToStream(block);
    FSujetTrad.SaveToStream(block);
}

void TParametreMessageSMTP::LoadStream(TStream& block)
{
    LitTexte(block, ServeurSMTP);
    LitListe(block, Destinataires);
    LitListe(block, DestinatairesCC);
    LitListe(block, DestinatairesBCC);
    LitTexte(block, FARMessage);
    // A short block leaves the remaining fields untouched: if it stops after the message,
    // ARMailQuest is still -1 when Init ran before.
    if (!block.AtEnd())
        ARMailQuest = StreamReadInt32(block);
    LitTexte(block, AdresseExpediteur);
    LitTexte(block, ARMessFile);
    LitListe(block, FichiersJoint);
    LitTexte(block, FSujet);
    LitTexte(block, UserID);
    LitTexte(block, ARMailMPS);
    if (!block.AtEnd())
        AdresseExpediteurQuest = StreamReadInt32(block);
    if (!block.AtEnd())
        IsARMessageHTML = StreamReadBool(block);
    if (!block.AtEnd())
        FARMessageTrad.LoadFromStream(block);
    if (!block.AtEnd())
        FSujetTrad.LoadFromStream(block);
}
