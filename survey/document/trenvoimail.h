#pragma once
// The mail re-sends of the document options: each describes a mail sent to
// an address with a form, an acknowledgement and attached files, for every
// respondent or under conditions on answers. This program only stores,
// copies and reloads them.
#include "platform/tobject.h"
#include "platform/tobjectlist.h"
#include "platform/tstringlist.h"

#include <QString>

class TStream;

class TRenvoiMail : public TObject
{
public:
    TRenvoiMail();
    QString ClassName() const override { return QStringLiteral("TRenvoiMail"); }

    // Address, files, questions, the address question and the message go;
    // the form, the acknowledgement and the duration stay.
    void Clear();
    int AddFichier(const QString& Value) { return FFichiers.Add(Value); }
    void DelFichier(int Index) { FFichiers.Delete(Index); }
    void ClearFichiers() { FFichiers.Clear(); }
    // A question line (its number as text) with an empty answer list.
    int AddQuestion(const QString& Value);
    // An answer of question Index; its index in that question's answers.
    int AddReponse(int Index, const QString& Value);
    void DelQuestions(int Index) { FQuestions.Delete(Index); }
    void ClearQuestions() { FQuestions.Clear(); }

    int CountFichiers() const { return FFichiers.Count(); }
    int CountQuestions() const { return FQuestions.Count(); }
    const QString& Fichiers(int Index) const { return FFichiers[Index]; }
    const QString& Questions(int Index) const { return FQuestions[Index]; }
    TStringList& Reponses(int Index) const;

    // "Si Q4 R2": the question and its first answer (nothing after "R" for
    // a question without answers).
    QString GetChaineCondition(int Index) const;
    void Assign(const TRenvoiMail& RM);
    // Reading starts with `Clear`; fields missing at the end keep it.
    void LoadFromStream(TStream& Flx);
    void SaveToStream(TStream& Flx) const;

    qint32 ChampEmailQuestion = -1; // -1: none
    QString AccuseMessage;
    QString Formulaire;
    QString AccuseDeReception;
    double Duree = 0; // a date-time value
    bool IsAllMail = true;
    QString Adresse;

private:
    TStringList FQuestions; // each line owns its answers (a TStringList)
    TStringList FFichiers;
};

class TLRenvoiMail : public TObject, public TObjectList<TRenvoiMail>
{
public:
    QString ClassName() const override { return QStringLiteral("TLRenvoiMail"); }
    // Appends a copy of every re-send of LRM.
    void Assign(const TLRenvoiMail& LRM);
    // A list of another format version reads as empty.
    void LoadFromStream(TStream& Flx);
    void SaveToStream(TStream& Flx) const;
};
