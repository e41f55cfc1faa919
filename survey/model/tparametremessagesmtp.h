#pragma once
// The parameters of a mail that an element or an action sends: server,
// sender, recipients, subject, acknowledgement message and attached files.
// The subject and the acknowledgement text are stored in the reference
// language and read in the active one through the owning element's
// document. Make objects with `New<T>(owner)`.
#include "base/tobjectwithstream.h"
#include "base/tobjlangue.h"
#include "platform/tstringlist.h"

#include <QString>

class IDocumentDV;
class TLObjLangue;

class TParametreMessageSMTP : public TObjectWithStream
{
public:
    explicit TParametreMessageSMTP(TObject* aOwner = nullptr) : FOWner(aOwner) {}
    QString ClassName() const override { return QStringLiteral("TParametreMessageSMTP"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    // Translations are kept: they follow the document's languages, not the
    // defaults of the parameters.
    void Init() override;
    void Assign(const TParametreMessageSMTP& source);

    // Read translated; writing sets the stored (reference) text.
    QString ARMessage() const;
    void SetARMessage(const QString& value) { FARMessage = value; }
    QString Sujet() const;
    void SetSujet(const QString& value) { FSujet = value; }
    // The texts as stored, in the reference language.
    const QString& ARMessageStocke() const { return FARMessage; }
    const QString& SujetStocke() const { return FSujet; }
    // A copy that keeps the reference texts beside their translations,
    // whatever language is active.
    void AssignReference(const TParametreMessageSMTP& source)
    {
        Assign(source);
        FARMessage = source.FARMessage;
        FSujet = source.FSujet;
    }

    // The translations of that language become the stored texts.
    void ChangeLangueReference(qint32 langueID);
    // Aligns the translations with the document's languages and hands them
    // to `liste`; the acknowledgement text only when it is not blank.
    void SetListeObjLangue(TLObjLangue& liste);
    // Whether a mail can be sent with these parameters; reports only.
    bool VerifProprietes() const;

    TObject* Owner() const { return FOWner; }
    TObjLangue& ARMessageTrad() { return FARMessageTrad; }
    const TObjLangue& ARMessageTrad() const { return FARMessageTrad; }
    TObjLangue& SujetTrad() { return FSujetTrad; }
    const TObjLangue& SujetTrad() const { return FSujetTrad; }

    qint32 ARMailQuest = -1;
    QString AdresseExpediteur;
    QString ServeurSMTP;
    QString ARMessFile;
    TStringList FichiersJoint;
    TStringList DestinatairesBCC;
    TStringList Destinataires;
    TStringList DestinatairesCC;
    QString UserID;
    QString ARMailMPS;
    qint32 AdresseExpediteurQuest = -1;
    bool IsARMessageHTML = false;

private:
    // The owner's document when the owner is a survey element.
    IDocumentDV* Document() const;

    QString FARMessage;
    QString FSujet;
    TObject* FOWner = nullptr;
    TObjLangue FARMessageTrad;
    TObjLangue FSujetTrad;
};
