#pragma once
#include "paper/drawings/tomr_gafils.h"

#include <functional>

// What every question drawing adds to a container: display switches and
// texts of its annotations, and the title edited on the page going back to
// the survey element.
class TOMR_GQuestDeBase : public TOMR_GAFils
{
public:
    DECLARE_CLASS_NAME(TOMR_GQuestDeBase, TOMR_GAFils)

    void TexteFilsEdite(TOMR_GCustom* Texte) override;
    // Automatic layout's height change: refused below what the answer part
    // and the annotations need.
    virtual bool ModHeightMEP(qint32 NewHeight);
    virtual bool ModWidthMEP(qint32) { return false; }

    bool AfficherTypeQuestion = false;
    bool AfficherCorrection = false;
    bool AfficherRemplissageAuto = false;
    bool AfficherBranchements = false;
    QString TexteTypeQuestion, TexteCorrige, TexteFichier, TexteChpIndex, TexteQIndex, Texte_Fusion;

protected:
    // The title text of the questions that keep it as their first child.
    TOMR_GTexte* TitreEnTete() const;
    // The init of a question built from its strings: LitEtConstruit reads
    // them and builds the children while the floating drawings tied to the
    // question keep their places; a page that grows its base drawings then
    // gives the question one more row.
    void InitQuestion(TCustomPage* Page, const QStringList& Chaines,
                      const std::function<void()>& LitEtConstruit);
};
