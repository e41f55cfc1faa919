#pragma once
// Translates an answer-control formula into a script expression that the
// page evaluates: question references (V followed by a classic question
// number) become variables reading the answers, the keywords become the
// script's operators, and "=" / "<>" become "==" / "!=".
#include "survey/model/tdvs_valvar.h"
#include "survey/model/trd_cstmformules.h"

class IDocumentDV;
class TObjetDV;

class TDVS_CtrlFormules : public TRD_CstmFormules
{
public:
    explicit TDVS_CtrlFormules(IDocumentDV* aLNode);
    QString ClassName() const override { return QStringLiteral("TDVS_CtrlFormules"); }

    enum : qint32 { IdV = 0, IdVRAI = 1, IdTRUE = 2, IdFAUX = 3, IdFALSE = 4 };

    void InitFonctions() override;
    // The expression for Formule, question references looked up as seen from
    // aSender; `Variables` then lists the variables it reads, in order of
    // first use.
    QString Execute(TObjetDV* aSender, const QString& Formule);

    const TDVS_ValVar& Variables() const { return FVariables; }
    TDVS_ValVar& Variables() { return FVariables; }
    // The conditional sub-expressions met, under "ValResult", "ValResult1"...
    const TDVS_ValVar& Resultats() const { return FResult; }
    IDocumentDV* LNode() const { return FLNode; }

    // Each answers the position after what it read; Value receives the text.
    virtual bool ExecuteFonction(const QString& Name, const QString& Formule, int& NextPos, QString& Value,
                                 int Pos);
    virtual int FonctionET(const QString& Formule, int Pos, QString& Value);
    virtual int FonctionOU(const QString& Formule, int Pos, QString& Value);
    virtual int FonctionSI(const QString& Formule, int Pos, QString& Value);
    virtual int FonctionNOT(const QString& Formule, int Pos, QString& Value);
    virtual int FonctionV(const QString& Formule, int Pos, QString& Value);
    virtual int FonctionVrai(const QString& Formule, int Pos, QString& Value);
    virtual int FonctionFaux(const QString& Formule, int Pos, QString& Value);
    // True when a keyword ran.
    virtual bool TraitementFormuleJvs(const QString& Formule, QString& Value);

private:
    int JointArguments(const QString& Formule, int Pos, const QString& joint, QString& Value);

    TDVS_ValVar FVariables;
    TDVS_ValVar FResult;
    IDocumentDV* FLNode;
    TObjetDV* FSender = nullptr;
    int FProfondeur = 0;
};

// The test that lets a formula control run: every variable it reads holds an
// answer.
QString TestReponduJvs(const TDVS_ValVar& Variables);
