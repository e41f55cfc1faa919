#pragma once
// One condition of a page jump: on the answer of a question, on a quota or
// on a formula. Conditions are stored and shown here; the deployed survey
// evaluates them.
#include "base/tobjectwithstream.h"
#include "platform/tstringlist.h"
#include "survey/model/typesobjetdv.h"

class T_TagParser;

// Kind of the source question; conditions use the first six and tqInconnu.
enum class TTypeQuestSautDePage : quint8 {
    tqCalcul,
    tqDate,
    tqHeure,
    tqNumerique,
    tqQualitative,
    tqTexte,
    tqReponse,
    tqImage,
    tqInsertTexte,
    tqDebTableau,
    tqFinTableau,
    tqLigneHR,
    tqDebTabImage,
    tqFinTabImage,
    tqTheme,
    tqDebSection,
    tqSautCol,
    tqFinSection,
    tqSautDePage,
    tqSommaire,
    tqFinSommaire,
    tqCadre,
    tqFinCadre,
    tqFrame,
    tqResultat,
    tqConditions,
    tqBarreNavig,
    tqSommaireDVS,
    tqTriSimple,
    tqInsereHTML,
    tqSautDeLigne,
    tqTriDouble,
    tqTriFiche,
    tqFinQuestionnaire,
    tqFormuleJava,
    tqFile,
    tqTriFicheScore,
    tqInconnu
};

class TDVSCondSautDePageItem : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDVSCondSautDePageItem"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDVSCondSautDePageItem& Source);
    // "Q12 R3", "Q12 >= 18", "Quota 2 est atteint"; empty for a condition
    // that says nothing readable.
    QString GetLibelle() const { return Libelle(false); }
    QString GetLibelleHTML() const { return Libelle(true); }
    // Reads a "CondSautDePageItem" block that opens at `Debut` and closes
    // at `Fin`.
    void SetPropertiesFromXmlTag(const T_TagParser& Tp, int Debut, int Fin);

    bool IsQuota() const { return FIsQuota; }
    // A quota condition is no formula, and the reverse.
    void SetIsQuota(bool Value);
    bool IsFormule() const { return FIsFormule; }
    void SetIsFormule(bool Value);

    bool IsQuotaAtteint = false;
    bool NonRepondu = false;
    TTypeOperateur Operateur = TTypeOperateur::toEgal;
    TStringList Reponses;
    qint32 NumSource = -1;
    TTypeQuestSautDePage TypeQuestion = TTypeQuestSautDePage::tqInconnu;
    QString Formule;
    bool InverseTestFormule = true;

private:
    QString Libelle(bool Html) const;

    bool FIsQuota = false;
    bool FIsFormule = false;
};
