#pragma once
// What encloses the element being walked by the document's refresh walk
// (table, theme, sub-questionnaire...) and what the walk has met so far.
// Most getters answer the stored element only when it is of the class they
// name; the classes are higher in the build, so they are told by name
// through the class registry.
#include "platform/tobject.h"

class TObjetDV;

class TObjInfoStructureDV : public TObject
{
public:
    QString ClassName() const override { return QStringLiteral("TObjInfoStructureDV"); }

    // Copies every field through its getter, except PageBreak and SautDePage,
    // which stay as they are.
    void Assign(const TObjInfoStructureDV& Srce);

    TObjetDV* ImportHTML() const;        // a TDVImportHTML
    TObjetDV* Sommaire() const;          // a TDVSommaire
    TObjetDV* TabImage() const;          // a TDVDebTabImage
    TObjetDV* Section() const;           // a TDVDebSection
    TObjetDV* Chrono() const;            // exactly a TDVChrono
    TObjetDV* Tableau() const;           // a TDVDebTableau
    TObjetDV* MasquagedeZone() const;    // a TDVMasqueZone
    TObjetDV* SousQuestionnaire() const; // a TDVSousQuestionnaireV2
    TObjetDV* Rotation() const;          // a TDVDebRotation
    TObjetDV* Calque() const;            // a TDVDebCalque
    // No class ever qualifies: always null.
    TObjetDV* SectionVirtuel() const { return nullptr; }
    TObjetDV* Module() const;    // a TDVDebModule
    TObjetDV* Theme() const;     // a TDVTheme
    TObjetDV* StatusBar() const; // exactly a TDVStatusBar
    TObjetDV* Rubrique() const;  // exactly a TDVRubrique

    void SetImportHTML(TObjetDV* Value) { FImportHTML = Value; }
    void SetSommaire(TObjetDV* Value) { FSommaire = Value; }
    void SetTabImage(TObjetDV* Value) { FTabImage = Value; }
    void SetSection(TObjetDV* Value) { FSection = Value; }
    void SetChrono(TObjetDV* Value) { FChrono = Value; }
    void SetTableau(TObjetDV* Value) { FTableau = Value; }
    void SetMasquagedeZone(TObjetDV* Value) { FMasquagedeZone = Value; }
    void SetSousQuestionnaire(TObjetDV* Value) { FSousQuestionnaire = Value; }
    void SetRotation(TObjetDV* Value) { FRotation = Value; }
    void SetCalque(TObjetDV* Value) { FCalque = Value; }
    void SetSectionVirtuel(TObjetDV* Value) { FSectionVirtuel = Value; }
    void SetModule(TObjetDV* Value) { FModule = Value; }
    void SetTheme(TObjetDV* Value) { FTheme = Value; }
    void SetStatusBar(TObjetDV* Value) { FStatusBar = Value; }
    void SetRubrique(TObjetDV* Value) { FRubrique = Value; }

    TObjetDV* FinContainer() const { return FFinContainer; }
    void SetFinContainer(TObjetDV* Value) { FFinContainer = Value; }
    bool FinContainerVirtuel() const { return FFinContainerVirtuel; }
    void SetFinContainerVirtuel(bool Value) { FFinContainerVirtuel = Value; }
    bool IsGoogleAnalytics() const { return FIsGoogleAnalytics; }
    void SetIsGoogleAnalytics(bool Value) { FIsGoogleAnalytics = Value; }
    bool IsMetaDataExists() const { return FIsMetaDataExists; }
    void SetIsMetaDataExists(bool Value) { FIsMetaDataExists = Value; }
    bool IsTagsExists() const { return FIsTagsExists; }
    void SetIsTagsExists(bool Value) { FIsTagsExists = Value; }
    bool IsUploadFile() const { return FIsUploadFile; }
    void SetIsUploadFile(bool Value) { FIsUploadFile = Value; }
    TObjetDV* PageBreak() const { return FPageBreak; }
    void SetPageBreak(TObjetDV* Value) { FPageBreak = Value; }
    TObjetDV* SautDePage() const { return FSautDePage; }
    void SetSautDePage(TObjetDV* Value) { FSautDePage = Value; }

private:
    TObjetDV* FImportHTML = nullptr;
    TObjetDV* FSommaire = nullptr;
    TObjetDV* FTabImage = nullptr;
    TObjetDV* FFinContainer = nullptr;
    TObjetDV* FSection = nullptr;
    bool FFinContainerVirtuel = false;
    bool FIsGoogleAnalytics = false;
    bool FIsMetaDataExists = false;
    bool FIsTagsExists = false;
    TObjetDV* FChrono = nullptr;
    TObjetDV* FTableau = nullptr;
    TObjetDV* FMasquagedeZone = nullptr;
    TObjetDV* FSousQuestionnaire = nullptr;
    TObjetDV* FRotation = nullptr;
    TObjetDV* FCalque = nullptr;
    TObjetDV* FSectionVirtuel = nullptr;
    bool FIsUploadFile = false;
    TObjetDV* FModule = nullptr;
    TObjetDV* FPageBreak = nullptr;
    TObjetDV* FSautDePage = nullptr;
    TObjetDV* FTheme = nullptr;
    TObjetDV* FStatusBar = nullptr;
    TObjetDV* FRubrique = nullptr;
};
