// The records of the navigation, summary, command and interactive elements
// read back whole, and cut anywhere: a cut record ends in a clean load or a
// project exception, never in a crash or an allocation beyond the input.
#include "blocspage.h"
#include "platform/exception.h"
#include "support/golden.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/elements/actionscommande.h"
#include "survey/elements/barresnavigation.h"
#include "survey/elements/elementscommande.h"
#include "survey/elements/elementsrepondant.h"
#include "survey/elements/liensnuage.h"
#include "survey/elements/sommaires.h"
#include "survey/elements/tdvchangelangue.h"
#include "survey/elements/tdvdebcalque.h"
#include "survey/elements/tdvsearchbutton.h"

#include <gtest/gtest.h>

namespace {

QByteArray EnregistrementsInteractifs()
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TDVCommand", "TDVSendMail", "TDVSommaire", "TDVFinSommaire", "TDVSommaireDVS",
                         "TDVSommaireSsQuest", "TDVBarreNavigation", "TDVBarreProgression", "TDVChangeLangue",
                         "TDV_MotPasseOublier", "TDVRepriseMultiIndiv", "TDVSearchButton", "TDVDebCalque",
                         "TDVFinCalque", "TDVCreateLink", "TDVTagCloud"});
    auto* cmd = ElementA<TDVCommand>(doc, 0);
    for (const char* c :
         {"TDV_ActInstallCGI", "TDV_ActAdd2Base", "TDV_ActRecupFromBase", "TDV_ActExportExcel",
          "TDV_ActAffectation", "TDV_ActRegroupe", "TDV_ActSavePageHTML", "TDV_ActSaveFlotPageHTMLenPDF",
          "TDV_ActAddIndividusFromFile", "TDV_ActSendMailIndividus", "TDV_ActAddIndividus2Base",
          "TDV_ActCalculHoraire", "TDV_ActSaveRecap"})
        cmd->LstActions().Add(TDV_Action::CreateODVFromChaine(&cmd->LstActions(), QLatin1String(c)));
    ElementA<TDVSendMail>(doc, 1)->MessageSMTP().Destinataires.Add(QStringLiteral("a@x.fr"));
    ElementA<TDVSommaireDVS>(doc, 4)->Info().Add(QStringLiteral("Page"), 2, true);
    ElementA<TDVBarreNavigation>(doc, 6)->AddZone(1, 3, 0);
    ElementA<TDVBarreProgression>(doc, 7)->ListeBarres.Add(QStringLiteral("b.gif"));
    ElementA<TDVChangeLangue>(doc, 8)->OptionsLangues().Add()->LangueID = 1036;
    ElementA<TDVRepriseMultiIndiv>(doc, 10)->ListeAfficheQuest.Add()->NoQuest = 1;
    ElementA<TDVSearchButton>(doc, 11)->ChampsArecuperer.Add(QStringLiteral("1=NOM"));
    TLLiaisonQuest* p = ElementA<TDVDebCalque>(doc, 12)->ListeConditions().Add();
    p->Nopage = 1;
    p->Add()->SetIndexSrce(1);
    // The cloud's questions are found again by a document's refresh only,
    // which records read alone do not get: it stays empty here.
    TMemoryStream tout;
    for (int i = 0; i < 16; ++i)
        doc.GetObjetDV(i)->SaveToStream(tout);
    return tout.Data();
}

// The records read one after the other, each written again; how many were
// read.
int LitEnregistrements(const QByteArray& octets, QByteArray* ecrits = nullptr)
{
    TMemoryStream in(octets);
    TMemoryStream out;
    int n = 0;
    for (;;) {
        const qint64 avant = in.Position();
        std::unique_ptr<TObjetDV> e = TObjetDV::CreateODVFromStream(nullptr, in);
        if (!e || in.Position() == avant)
            break;
        e->SaveToStream(out);
        ++n;
    }
    if (ecrits)
        *ecrits = out.Data();
    return n;
}

} // namespace

TEST(EnregistrementsInteractifs, ReadBackWholeAndCutAnywhere)
{
    RegisterBlocsPage();
    RegistreClassesActionsDV();
    const QByteArray octets = EnregistrementsInteractifs();
    QByteArray ecrits;
    EXPECT_EQ(LitEnregistrements(octets, &ecrits), 16);
    EXPECT_TRUE(BytesEqual(octets, ecrits));
    for (qsizetype n = 0; n < octets.size(); ++n) {
        try {
            LitEnregistrements(octets.left(n));
        } catch (const Exception&) {
        }
    }
}
