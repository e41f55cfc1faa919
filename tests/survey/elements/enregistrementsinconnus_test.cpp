// Records kept whole while their classes were unknown load into the classes
// now registered and are written back unchanged.
#include "documentelements.h"
#include "support/golden.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvimage.h"
#include "survey/elements/tdvinserttexte.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/tdvscondsautdepage.h"
#include "survey/elements/tdvsousquestionnairev2.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/tdvinconnu.h"

#include <QFile>
#include <QTemporaryDir>

// Fills a page of mixed elements with a few set values, then puts each record through two
// readings: a placeholder loads the raw bytes and writes them, and the stream factory builds an
// element from what the placeholder wrote. The class name and the bytes of that last element must
// match. Elements deriving from TObjetDVBase are passed over. Registration comes first, since the
// factory goes by the class name at the head of a record.
TEST(EnregistrementsInconnus, RecordsKeptAsPlaceholdersLoadIntoTheirClasses)
{
    RegisterElementsPage();
    TLDVNode doc;
    // The indices below count every mark of the pattern, closing ones included: H( is 0, T( is 1,
    // X is 5, P is 6 and S( is 7.
    ConstruitPage(doc, "H( T( Q )T )H X P S( Q )S Q");
    ElementA<TDVTheme>(doc, 0)->SetDuree(12);
    ElementA<TDVDebTableau>(doc, 1)->Bordure = 5;
    ElementA<TDVInsertTexte>(doc, 5)->IsPlainText = true;
    auto* saut = ElementA<TDVSautDePage>(doc, 6);
    TDVSCondSautDePageItem* c = saut->Conditions().Add()->Add();
    c->NumSource = 2;
    c->TypeQuestion = TTypeQuestSautDePage::tqNumerique;
    c->Reponses.Add(QStringLiteral("3"));
    ElementA<TDVSousQuestionnaireV2>(doc, 7)->Repetition = 3;
    // An image is stored under its resolved name, as a document keeps it.
    QTemporaryDir dossier;
    const QString logo = dossier.filePath(QStringLiteral("logo.png"));
    QFile(logo).open(QIODevice::WriteOnly);
    auto image = CreateObjetDV<TDVImage>(&doc);
    image->SetFichier(logo);
    doc.AddObjetDV(std::move(image));

    for (int i = 0; i < doc.Count(); ++i) {
        TObjetDV* element = doc.GetObjetDV(i);
        if (dynamic_cast<TObjetDVBase*>(element))
            continue;
        SCOPED_TRACE(element->ClassName());
        // The record as a placeholder kept it.
        TMemoryStream original(Enregistrement(*element));
        QString nom;
        // The name is read off first so that LoadFromStream starts at the element's own fields;
        // the placeholder is told the name separately, on the next lines.
        StreamReadShortStr(original, nom);
        auto inconnu = CreateObjetDV<TDVInconnu>(&doc);
        inconnu->SetTypeInconnu(nom);
        inconnu->LoadFromStream(original);
        const QByteArray garde = Enregistrement(*inconnu);

        TMemoryStream flux(garde);
        auto relu = TObjetDV::CreateODVFromStream(&doc, flux);
        ASSERT_TRUE(relu);
        EXPECT_EQ(relu->ClassName(), element->ClassName());
        EXPECT_TRUE(BytesEqual(garde, Enregistrement(*relu)));
    }
}
