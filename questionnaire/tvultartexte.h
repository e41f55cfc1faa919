#pragma once
#include "questionnaire/cellulestexte.h"
#include "questionnaire/tvultarquestion.h"

// Type code 3: a free text of at most `Champ` characters (ANSI, at most
// 255). Its answer labels are text criteria: the first one the answer meets
// gives the score and may route the interview. A first title line "{LINK}"
// continues the screen of the question before.
//
// The status of an answer is the length of the stored text, kept within
// 1..254 so that a full 255-character text never reads as "not concerned".
struct LecteurFiche;

class TvultarTexte : public TVultarQuestion
{
public:
    static constexpr int NbSlots = 10;

    TvultarTexte();
    QString ClassName() const override { return QStringLiteral("TvultarTexte"); }

    void EcrireDefinition(TStream& Flx) override;
    void LireDefinition(TStream& Flx) override;
    quint32 GetTailleQuestion() override;
    void AssignType(const TVultarQuestion* source) override;
    QString Information() override;
    QString Information2() override;
    bool MetReponse(QString& S) override;
    QString GetAsString() override;
    bool TexteVide() override;
    void SetString(const QString& Value) override;
    qint32 GetAsInteger() override;
    double GetAsreal() override;
    TRepQuali GetAsQuali() override;
    double GetScore() override;
    qint32 QSuivante(qint32 Actu) override;
    void LoadRecordStream(TStream& Flx) override;
    // LoadRecordStream over a record held in memory (the whole-record reader).
    void LoadRecordMemoire(LecteurFiche& lecteur);
    void SaveRecordStream(TStream& Flx) override;
    void AssignRep(const TVultarQuestion* source, bool AllData) override;
    QString Letitre() override;
    bool VerifierRep(const QString& s1, qint32 i, const QString& s) override;

    QString GetEditText() override;
    void SetEditText(const QString& Value) override;
    void VarRemplit(TGrosLecteur& r, quint8 Version) override;
    void VarRecup(TGrosEcrivain& w, quint8 Version) override;
    void Recup(qint64& pos, const TGrosArray& Pga, qint32 Version) override;
    void Met(qint64& pos, TGrosArray& Pga) override;
    void Assign(const TVultarQuestion* source) override;

    bool isLink();
    bool Coder() const { return fCoder; }
    // Coded answers take the built-in key text.
    void SetCoder(bool Value);
    const QString& KeyWord() const { return FKeyWord; }

    // The status an answer text gives: its length within 1..254, 0 when empty.
    static quint8 StatutTexte(const QString& texte);

    bool fCoder = false;
    // The question enciphers and deciphers its own answers; no operation of
    // the program sets it.
    bool fCanDecode = false;
    quint8 NbrRep = 0; // 1 in every stream-layout definition
    qint32 Champ = 250;
    bool Unique = false;
    TSlotsTexte rep;    // rep[0] is the answer
    qint32 LeScore = 0; // 1-based label of the last score, 0 for none

protected:
    bool Code() const { return fCoder && fCanDecode; }
    // Status 1..254 (or 255 in a 255-wide field, an old full-width text).
    bool AReponse() const;
    QString Chiffre(const QString& texte) const;
    QString Dechiffre(const QString& texte) const;
    // The number an answer text stands for under `regroupe` (see GetAsreal).
    double ReelDuTexte(const QString& texte, bool repondu) const;
    // Definition readers bound what they take from a damaged file.
    static qint32 ChampLu(qint32 valeur, qint32 maxi);
    static quint8 NbrRepLu(quint8 valeur);
    int LargeurAnsi() const { return qBound(0, Champ, 255); }
    // The answer as stored (coded when the question codes its answers): what
    // the labels' criteria test and what the integer view counts. Slot 1
    // here; the wide and memo classes keep their answer elsewhere.
    virtual QString TexteReponse() { return rep[0]; }

    QString FKeyWord;
};
