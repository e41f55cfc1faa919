#pragma once
// Enumerations shared by the survey elements and their document. Stored
// values are the ordinals below; a stored value outside an enumeration is
// kept as read and written back.
#include <QFlags>
#include <QtGlobal>

// Display state of an element's field.
enum class TChampsStringState : quint8 { ssNormal, ssInvisible, ssReadOnly };

// What a copy between elements takes (`CopySource`).
enum class TTypeCopie : quint8 {
    tcAll = 0x01,
    tcAttribut = 0x02,
    tcAttrRep = 0x04,
    tcAttrNotes = 0x08,
    tcAttrNotVultar = 0x10,
    tcAllTags = 0x20,
};
Q_DECLARE_FLAGS(TSetTypeCopie, TTypeCopie)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSetTypeCopie)

// Vertical place of a question bullet.
enum class TPlaceImageVerti : quint8 { tvTop, tvCenter, tvBottom };
// Vertical alignment of a label.
enum class TPlaceTxt : quint8 { ttTop, ttCenter, ttBottom };
// Unit of the space after a label.
enum class TTypeUniteEcartY : quint8 { tueNbLigne, tuePixel };

// The document options' mode of use of the pages (`ModDravenhol`).
enum class TTypeModUtilisation : quint8 {
    tmuDeploiement,
    tmuImpression,
    tmuApercuWeb,
    tmuApercuEdition,
    tmuApercuEnLigne,
    tmuImpressionPapier,
    tmuEditionImpressionPapier,
    tmuExecution,
    tmuApercuQuestion,
    tmuApercuDeploiement,
    tmuApercuPage,
};

// The document options' deployment kind (`ParamExploit`).
enum class TTypeExploitation : quint8 { teNone, teEMail, teCGI, teJava, teEMailSite, teCAMI };

// Option changes the elements have not applied yet (`OptChanges`); the flag
// of each kind is 1 shifted by its ordinal, as the options store the set.
enum class TOptChange : quint16 {
    topNone = 1 << 0,
    topPoliceQues = 1 << 1,
    topPoliceRep = 1 << 2,
    topPoliceNum = 1 << 3,
    topPoliceTitleTab = 1 << 4,
    topPoliceTexte = 1 << 5,
    topCouleurDeFond = 1 << 6,
    topImageDeFond = 1 << 7,
    topSautDeLigne = 1 << 8,
    topPuceQuest = 1 << 9,
    topPuceTableau = 1 << 10,
    topPuceQuestDansTableau = 1 << 11,
    topPoliceTheme = 1 << 12,
};
Q_DECLARE_FLAGS(TOptChanges, TOptChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOptChanges)

// Kinds of change that the document's refresh walk announces to its elements.
enum class TTMajQuestionnaire : quint8 {
    ttmNone,
    ttmAjout,
    ttmInsert,
    ttmDelete,
    ttmChangeType,
    ttmLoad,
    ttmSave,
    ttmAddPage,
    ttmDeletePage,
    ttmModifLibelle,
    ttmModifObj,
    ttmRegisterChilds,
    ttmUnregisterChilds,
    ttmMove,
};

// What a condition does to its destination (an answer, a question).
enum class TTypeAffichage : quint8 {
    taNone,
    taAfficher,
    taCacher,
    taNoReponse,
    taObligatoire,
    taAutoriser,
    taRepondu,
};

// Comparison of a condition on a source question that is not a choice.
enum class TTypeOperateur : quint8 {
    toEgal,
    toSuperieur,
    toInferieur,
    toSuperieurEgal,
    toInferieurEgal,
    toDifferent,
};

// Where the unit text of an answer-bearing element stands.
enum class TTypeEmplacementTexte : quint8 { tetApres, tetAvant };
