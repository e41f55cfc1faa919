// Which box pictures a closed question's page uses: its own, the document's
// model for single or multiple boxes, or none.
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/iquestionquali.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>

namespace {

// One row of the table below. Rows are filled by position and three booleans stand side by side,
// so a swapped or inserted field still compiles and silently changes the case tested.
struct CasImages
{
    const char* nom;
    bool proprePerso;
    bool propreUse;
    bool modeleDocument;
    TTypeRepQuali reponses;
    TTypePresQuali presentation;
    // Three empty names still leave the two separators, so no picture at all is ",,".
    const char* attendu; // file names of checked, unchecked and disabled, joined by ","
};

} // namespace

TEST(ImagesCases, OwnPicturesThenTheDocumentModelThenNone)
{
    RegistreClassesQuestionsDV();
    // The prefix tells where a picture comes from: p_ the question's own, u_ the document's model
    // for single boxes, m_ its model for multiple boxes.
    const CasImages cas[] = {
        {"own pictures", true, true, true, TTypeRepQuali::tqUneSeule, TTypePresQuali::tqCocheNumGauche,
         "p_c.gif,p_v.gif,p_d.gif"},
        {"own pictures half asked", true, false, true, TTypeRepQuali::tqUneSeule, TTypePresQuali::tqCocheNumGauche,
         "u_c.gif,u_v.gif,u_d.gif"},
        {"single answer", false, false, true, TTypeRepQuali::tqUneSeule, TTypePresQuali::tqCocheNumGauche,
         "u_c.gif,u_v.gif,u_d.gif"},
        {"several answers", false, false, true, TTypeRepQuali::tqIllimite, TTypePresQuali::tqCocheNumGauche,
         "m_c.gif,m_v.gif,m_d.gif"},
        {"ordered", false, false, true, TTypeRepQuali::tqlimite, TTypePresQuali::tqOrdonneeHTML,
         "u_c.gif,u_v.gif,u_d.gif"},
        {"no model", false, false, false, TTypeRepQuali::tqUneSeule, TTypePresQuali::tqCocheNumGauche, ",,"},
    };
    for (const CasImages& c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh document and question for each row, so no setting leaks into the next one. The
        // document is declared before the question and so is destroyed after it.
        TLDVNode doc;
        doc.SetFichier(QStringLiteral("/tmp/etude/quest.dvs"));
        TOptionDoc& options = doc.OptionDoc();
        // The six model names are set in every row, even with the model off: the ",," row thus
        // shows that this flag decides, not a missing name.
        options.UseModeleCaseQuali = c.modeleDocument;
        options.SetModeleCaseQualiUniqueChecked(QStringLiteral("u_c.gif"));
        options.SetModeleCaseQualiUniqueEmpty(QStringLiteral("u_v.gif"));
        options.SetModeleCaseQualiUniqueDisabled(QStringLiteral("u_d.gif"));
        options.SetModeleCaseQualiMultipleChecked(QStringLiteral("m_c.gif"));
        options.SetModeleCaseQualiMultipleEmpty(QStringLiteral("m_v.gif"));
        options.SetModeleCaseQualiMultipleDisabled(QStringLiteral("m_d.gif"));
        auto quali = CreateObjetDV<TDVQuali>(&doc);
        auto* q = static_cast<TDVQuali*>(quali.get());
        q->SetImagesCaseChecked(QStringLiteral("p_c.gif"));
        q->SetImagesCaseEmpty(QStringLiteral("p_v.gif"));
        q->SetImagesCaseDisabled(QStringLiteral("p_d.gif"));
        // With this flag on but UseImagesCase off, the second row expects u_: asking for own
        // pictures by half falls back to the model.
        q->SetUseImagesCasePerso(c.proprePerso);
        q->SetUseImagesCase(c.propreUse);
        q->SetRepQuali(c.reponses);
        // The presentation counts too: the "ordered" row is not tqUneSeule, yet expects the u_
        // pictures.
        q->SetPresentation(c.presentation);
        // Only file names are compared, so the folder a getter may put in front is not tested.
        const QString obtenu = QStringList{ExtractFileName(q->ModeleCaseChecked()),
                                           ExtractFileName(q->ModeleCaseUnchecked()),
                                           ExtractFileName(q->ModeleCaseDisabled())}
                                   .join(u',');
        EXPECT_EQ(obtenu, QString::fromLatin1(c.attendu));
    }
}

TEST(ImagesCases, OnScreenKeyboardFollowsTheDocument)
{
    RegistreClassesQuestionsDV();
    auto seul = CreateObjetDV<TDVTexte>(nullptr);
    EXPECT_FALSE(static_cast<TDVTexte*>(seul.get())->UseClavierVirtuel());
    TLDVNode doc;
    auto texte = CreateObjetDV<TDVTexte>(&doc);
    EXPECT_FALSE(static_cast<TDVTexte*>(texte.get())->UseClavierVirtuel());
    // Switched on after the question was created: the question must look the option up when asked,
    // not copy it at creation.
    doc.OptionDoc().UseClavierVirtuel = true;
    EXPECT_TRUE(static_cast<TDVTexte*>(texte.get())->UseClavierVirtuel());
}
