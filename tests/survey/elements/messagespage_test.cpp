// The browser messages as they reach a generated page: the language chosen
// for them and their text read back from the page file.
#include "documentelements.h"
#include "support/outilsexternes.h"
#include "survey/document/emetteurspages.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/tlmsglanguesjvs.h"

#include <QTemporaryDir>

namespace {

// The one page of a small document, read as UTF-8; `prepare` sets the
// messages and languages up before the generation.
QString PageMessagesEssai(const std::function<void(TLDVNode&)>& prepare)
{
    RegisterElementsPage();
    EnregistreEmetteursPages();
    QTemporaryDir dir;
    TLDVNode doc;
    ConstruitPage(doc, "Q");
    const QString fichier = dir.filePath(QStringLiteral("msg.fge"));
    QFile f(fichier);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    doc.SetFichier(fichier);
    doc.SetJavaScript(true);
    doc.SetGenJavaExterieur(false);
    doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
    prepare(doc);
    doc.GenereHTML(-1, false);
    RetireTousEmetteursPages();
    for (const QString& nom : QDir(dir.path()).entryList({QStringLiteral("msg*.HTM")})) {
        QFile p(dir.filePath(nom));
        if (p.open(QIODevice::ReadOnly))
            return QString::fromUtf8(p.readAll());
    }
    return {};
}

} // namespace

TEST(MessagesPage, AccentReadBackFromThePageFile)
{
    const QString page = PageMessagesEssai([](TLDVNode& doc) {
        TLMsgLanguesJvs& m = doc.GetFichierMessages();
        InitMessagesJvs(m);
        m.SetLangueActive(QStringLiteral("FRA"));
        m.Active()->Put(14, QStringLiteral("Répondez é"));
    });
    EXPECT_TRUE(page.contains(QStringLiteral("var CST_Mess_014=\"Répondez é\";"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("var CST_Mess_036=")));
}

TEST(MessagesPage, LanguageChosenWhenNoneIsActive)
{
    // The document's active language, known to the set, comes first.
    EXPECT_TRUE(PageMessagesEssai([](TLDVNode& doc) {
                    TLMsgLanguesJvs& m = doc.GetFichierMessages();
                    InitMessagesJvs(m);
                    m.GetMsgLangue(m.IndexOfLangueExt(QStringLiteral("ENG")))->Put(14, QStringLiteral("Fill all"));
                    doc.AddLangue(QStringLiteral("ENG"));
                    doc.SetLangueActive(QStringLiteral("ENG"));
                    m.SetLangueActive(QString());
                }).contains(QStringLiteral("CST_Mess_014=\"Fill all\";")));
    // Reference language known to the set: its messages.
    EXPECT_TRUE(PageMessagesEssai([](TLDVNode& doc) {
                    TLMsgLanguesJvs& m = doc.GetFichierMessages();
                    InitMessagesJvs(m);
                    m.GetMsgLangue(m.IndexOfLangueExt(QStringLiteral("ENG")))->Put(14, QStringLiteral("Fill all"));
                    doc.SetLangueReference(QStringLiteral("ENG"));
                    m.SetLangueActive(QString());
                }).contains(QStringLiteral("CST_Mess_014=\"Fill all\";")));
    // Neither the document's active nor its reference language in the set:
    // the set's first language.
    EXPECT_TRUE(PageMessagesEssai([](TLDVNode& doc) {
                    TLMsgLanguesJvs& m = doc.GetFichierMessages();
                    m.Clear();
                    m.Add(QStringLiteral("DEU"), QStringLiteral("Erste"));
                    m.Add(QStringLiteral("ITA"), QStringLiteral("Prima"));
                    m.SetLangueActive(QString());
                }).contains(QStringLiteral("CST_Mess_000=\"Erste\";")));
}
