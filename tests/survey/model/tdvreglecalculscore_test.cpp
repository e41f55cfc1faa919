/*
 * Fixes the binary layout and the generated script text of several survey settings: score rules,
 * companion actions, question links and analytics code. Layout tests save an object and compare
 * its bytes, or build a block by hand that stops early or lies about its length, then check which
 * fields fall back to defaults. A round trip compares bytes again after reloading and after
 * Assign, which also covers the fields that no single expectation names. Every load needs the
 * stream rewound to the start of the record first.
 */
#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "support/golden.h"
#include "survey/model/tdvparamgoogleanalytics.h"
#include "survey/model/tdvreglecalculscore.h"
#include "survey/model/tlistactioncompagnon.h"
#include "survey/model/tpropinformationquestion.h"

namespace {

// A template rather than a base-class parameter: anything with a SaveToStream method will do.
template <class T> QByteArray Enregistre(T& objet)
{
    TMemoryStream flux;
    objet.SaveToStream(flux);
    return flux.Data();
}

// An object record around a block.
void Enveloppe(const TMemoryStream& bloc, TMemoryStream& flux)
{
    WriteObjectFrame(flux, 0, bloc);
    // Callers pass the stream straight to LoadFromStream, which must start at the frame and not at
    // the end of what was just written.
    flux.SetPosition(0);
}

} // namespace

TEST(TDVRegleCalculScore, NewRuleBytes)
{
    auto regle = New<TDVRegleCalculScore>();
    // The outer length 0x5e is 94: 4 bytes of inner length plus 90 (0x5a) of fields. Those are
    // four doubles (32), five Int32 (20), two empty texts (8), two doubles (16), an empty list
    // record (12) and two flag bytes (2).
    const QByteArray attendu = Hex("00000000 5e000000 5a000000"
                                   "0000000000000000 0000000000000000 0000000000000000 0000000000000000"
                                   "01000000 01000000 01000000 04000000 01000000"
                                   "00000000 00000000"
                                   "0000000000000000 0000000000000000"
                                   "00000000 04000000 00000000"
                                   "01 00");
    // Checks the dump itself, 4 + 4 + 94 bytes, so that a slip in typing it shows up before the
    // comparison.
    ASSERT_EQ(attendu.size(), 102);
    EXPECT_TRUE(BytesEqual(attendu, Enregistre(*regle)));
}

TEST(TDVRegleCalculScore, RoundTripWithPartialRules)
{
    auto regle = New<TDVRegleCalculScore>();
    regle->ScoreQuestTrue = 2.5;
    regle->ScoreQuestNSP = -1;
    regle->RegleQuestNSP = TRegleQuestNSP::trqnspReponseSemiJuste;
    regle->DefQuestSemiJuste = TDefQuestSemiJuste::tdqsjPlusieursCasPossibles;
    regle->Titre = QStringLiteral("Règle");
    regle->Description = QStringLiteral("Barème ½");
    regle->ScoreBadRep = -0.25;
    regle->VideEstErreur = false;
    regle->RepentanceNPSFin = true;
    auto partielle = New<TDVReglePartielle>();
    partielle->OpRepJuste = TTypeOpLogique::toplAuMoins;
    partielle->NbRepJuste = 2;
    partielle->RegleScore = TTypeRegleCalculQuest::trcqScoreMax;
    partielle->Score = 5;
    // The list takes ownership, so partielle is empty from here on and the rule is reachable only
    // through Items.
    regle->ListeReglePartielle().Add(std::move(partielle));

    const QByteArray octets = Enregistre(*regle);
    TMemoryStream flux;
    flux.WriteBuffer(octets.constData(), octets.size());
    flux.SetPosition(0);
    auto relue = New<TDVRegleCalculScore>();
    relue->LoadFromStream(flux);
    // Exact comparison is fine for these scores: 2.5 and -0.25 have exact binary forms and are
    // stored as doubles.
    EXPECT_EQ(relue->ScoreQuestTrue, 2.5);
    EXPECT_EQ(relue->RegleQuestNSP, TRegleQuestNSP::trqnspReponseSemiJuste);
    EXPECT_EQ(relue->DefQuestSemiJuste, TDefQuestSemiJuste::tdqsjPlusieursCasPossibles);
    EXPECT_EQ(relue->Titre, QStringLiteral("Règle"));
    EXPECT_EQ(relue->Description, QStringLiteral("Barème ½"));
    EXPECT_FALSE(relue->VideEstErreur);
    EXPECT_TRUE(relue->RepentanceNPSFin);
    ASSERT_EQ(relue->ListeReglePartielle().Count(), 1);
    EXPECT_EQ(relue->ListeReglePartielle().Items(0)->OpRepJuste, TTypeOpLogique::toplAuMoins);
    // NbRepErreur was never set, so the -1 a new partial rule starts with must itself survive the
    // trip.
    EXPECT_EQ(relue->ListeReglePartielle().Items(0)->NbRepErreur, -1);
    EXPECT_EQ(relue->ListeReglePartielle().Items(0)->Score, 5);
    // Saving again catches what the checks above don't name, such as ScoreBadRep and
    // ScoreQuestNSP.
    EXPECT_TRUE(BytesEqual(octets, Enregistre(*relue)));

    auto copie = New<TDVRegleCalculScore>();
    copie->Assign(*regle);
    EXPECT_TRUE(BytesEqual(octets, Enregistre(*copie)));
    // Assign copies in depth: the partial rules have equal content but are separate objects, so
    // changing one rule's list leaves the other alone.
    EXPECT_NE(copie->ListeReglePartielle().Items(0), regle->ListeReglePartielle().Items(0));
}

TEST(TDVRegleCalculScore, BlockEndingAfterDefQuestSemiJusteKeepsDefaults)
{
    // Four doubles and five Int32 make 52 bytes, which ends the block right before the texts.
    TMemoryStream interieur;
    for (int i = 0; i < 4; ++i)
        StreamWriteDouble(interieur, 1.5);
    // Stored as full Int32, read back through their low byte.
    for (qint32 v : {0, 2, 0x103, 3, 5})
        StreamWriteInt32(interieur, v);
    TMemoryStream bloc;
    // The inner length written here is what tells the reader that the later fields are absent.
    WriteSubBlock(bloc, interieur);
    TMemoryStream flux;
    Enveloppe(bloc, flux);

    auto regle = New<TDVRegleCalculScore>();
    // An old title that must disappear: fields beyond the end of the block take their defaults,
    // not the values the object held before loading.
    regle->Titre = QStringLiteral("ancien");
    regle->LoadFromStream(flux);
    EXPECT_EQ(regle->ScoreQuestNSP, 1.5);
    EXPECT_EQ(regle->RegleQuestTrue, TTypeRegleCalculQuest::trcqScoreFixe);
    EXPECT_EQ(regle->RegleQuestSemiJuste, TTypeRegleCalculQuest::trcqMoyenneScore);
    // This one was stored as 0x103, or 259; its low byte is 3, the value of trcqScoreMax.
    EXPECT_EQ(regle->RegleQuestFalse, TTypeRegleCalculQuest::trcqScoreMax);
    EXPECT_EQ(regle->RegleQuestNSP, TRegleQuestNSP::trqnspBonneReponse);
    EXPECT_EQ(regle->DefQuestSemiJuste, TDefQuestSemiJuste::tdqsjPlusieursCasPossibles);
    EXPECT_EQ(regle->Titre, QString());
    EXPECT_EQ(regle->ScoreGoodRep, 0);
    EXPECT_EQ(regle->ListeReglePartielle().Count(), 0);
    EXPECT_TRUE(regle->VideEstErreur);
    EXPECT_FALSE(regle->RepentanceNPSFin);
}

TEST(TDVRegleCalculScore, PartialRuleFromAnEmptyBlock)
{
    TMemoryStream bloc;
    // An inner length of zero means no fields at all, so loading succeeds and each one keeps its
    // default.
    StreamWriteInt32(bloc, 0);
    TMemoryStream flux;
    Enveloppe(bloc, flux);
    auto partielle = New<TDVReglePartielle>();
    partielle->LoadFromStream(flux);
    EXPECT_EQ(partielle->NbRepJuste, -1);
    EXPECT_EQ(partielle->NbRepErreur, -1);
    EXPECT_EQ(partielle->OpRepErreur, TTypeOpLogique::toplPeuImporte);
}

TEST(TDVRegleCalculScore, InnerLengthBeyondTheBlockIsAReadError)
{
    TMemoryStream bloc;
    // The frame around the block is consistent, 12 bytes in all, but the inner length claims 1000
    // where only 8 follow. Loading must throw rather than fall back to defaults as it does for a
    // short block with a true length.
    StreamWriteInt32(bloc, 1000);
    StreamWriteDouble(bloc, 1);
    TMemoryStream flux;
    Enveloppe(bloc, flux);
    auto regle = New<TDVRegleCalculScore>();
    EXPECT_THROW(regle->LoadFromStream(flux), EReadError);
}

TEST(TListActionCompagnon, TextAndScript)
{
    auto action = New<TActionCompagnon>();
    action->Action = TTypeActionPage::tapLoadPage;
    action->Animation = QStringLiteral("Salue");
    action->Discours = QStringLiteral("Bonjour et bienvenue sur notre enquête");
    // The summary joins the event label, the animation in parentheses and a shortened speech: 20
    // characters of it are kept here, followed by three dots.
    EXPECT_EQ(action->Text(), QStringLiteral("Au chargement de la page (Salue) Bonjour et bienvenue..."));
    // 7 lies outside the named events, as a damaged record could give, and yields a placeholder
    // label instead of an error.
    action->Action = static_cast<TTypeActionPage>(7);
    EXPECT_TRUE(action->Text().startsWith(QStringLiteral("(Action inconnue)")));
    action->Action = TTypeActionPage::tapNone;
    EXPECT_TRUE(action->Text().startsWith(QStringLiteral("(Aucune action) (Salue)")));

    TStringList script;
    // The line break is dropped with nothing in its place, hence "unLigne" in the result, and
    // double quotes are escaped so that they don't end the script string.
    action->Discours = QStringLiteral("Ligne un\r\nLigne \"deux\"");
    action->GetHTML(script);
    EXPECT_EQ(script.ToQStringList(),
              (QStringList{QStringLiteral("  Compagnon.Play(\"Salue\");"),
                           QStringLiteral("  Compagnon.Speak(\"Ligne unLigne \\\"deux\\\"\");")}));
    action->Animation = QStringLiteral("  ");
    action->Discours.clear();
    // The previous call left two lines here; without clearing them the count below would say
    // nothing about this one.
    script.Clear();
    action->GetHTML(script);
    EXPECT_EQ(script.Count(), 0);
}

TEST(TListActionCompagnon, ListRecordAndEvents)
{
    auto liste = New<TListActionCompagnon>();
    liste->UseActions = true;
    liste->Compagnon = QStringLiteral("Merlin");
    liste->FichierCompagnon = QStringLiteral("merlin.acs");
    // Add returns a pointer to an item that the list keeps, so the fields can be filled in after
    // insertion.
    TActionCompagnon* charge = liste->Add();
    charge->Action = TTypeActionPage::tapLoadPage;
    charge->Animation = QStringLiteral("Salue");
    TActionCompagnon* valide = liste->Add();
    valide->Action = TTypeActionPage::tapValidPage;
    valide->Discours = QStringLiteral("Merci");
    TActionCompagnon* charge2 = liste->Add();
    charge2->Action = TTypeActionPage::tapLoadPage;
    charge2->Discours = QStringLiteral("Encore");

    EXPECT_EQ(liste->IndexOfTypeAction(TTypeActionPage::tapValidPage), 1);
    EXPECT_EQ(liste->IndexOfTypeAction(TTypeActionPage::tapUnLoadPage), -1);
    TStringList script;
    // Actions of the requested event are written in list order and the others skipped. Each of the
    // two matches has only one half filled, so one gives just a Play line and the other just a
    // Speak line.
    liste->GetHTML(TTypeActionPage::tapLoadPage, script);
    EXPECT_EQ(script.ToQStringList(), (QStringList{QStringLiteral("  Compagnon.Play(\"Salue\");"),
                                                   QStringLiteral("  Compagnon.Speak(\"Encore\");")}));

    const QByteArray octets = Enregistre(*liste);
    TMemoryStream flux;
    flux.WriteBuffer(octets.constData(), octets.size());
    flux.SetPosition(0);
    auto relue = New<TListActionCompagnon>();
    relue->LoadFromStream(flux);
    EXPECT_TRUE(relue->UseActions);
    EXPECT_EQ(relue->Compagnon, QStringLiteral("Merlin"));
    EXPECT_EQ(relue->FichierCompagnon, QStringLiteral("merlin.acs"));
    ASSERT_EQ(relue->Count(), 3);
    EXPECT_EQ(relue->Items(1)->Discours, QStringLiteral("Merci"));
    EXPECT_TRUE(BytesEqual(octets, Enregistre(*relue)));

    auto copie = New<TListActionCompagnon>();
    copie->Assign(*liste);
    EXPECT_TRUE(BytesEqual(octets, Enregistre(*copie)));
}

TEST(TListActionCompagnon, BlockEndingAfterTheActionsKeepsUseActions)
{
    TMemoryStream action;
    New<TActionCompagnon>()->SaveToStream(action);
    TMemoryStream bloc;
    // The block holds the item count and one complete action record, then stops before the flag
    // and the texts.
    StreamWriteInt32(bloc, 1);
    action.SaveToStream(bloc);
    TMemoryStream flux;
    Enveloppe(bloc, flux);

    auto liste = New<TListActionCompagnon>();
    liste->UseActions = true;
    liste->Compagnon = QStringLiteral("ancien");
    liste->LoadFromStream(flux);
    EXPECT_EQ(liste->Count(), 1);
    // UseActions is the exception to the reset: it keeps the value set before loading, while
    // Compagnon is emptied.
    EXPECT_TRUE(liste->UseActions);
    EXPECT_EQ(liste->Compagnon, QString());
}

TEST(TPropInformationQuestion, NewRecordAndScriptValue)
{
    auto info = New<TPropInformationQuestion>();
    // The block is 23 bytes (0x17): 4 of inner length, then 19 (0x13) made of a 12-byte empty list
    // record, a one-character separator of 4 + 2 bytes and a flag byte.
    EXPECT_TRUE(BytesEqual(Hex("00000000 17000000 13000000 00000000 04000000 00000000 02000000 2F00 00"),
                           Enregistre(*info)));
    EXPECT_EQ(info->getJvsStr(), QStringLiteral("null"));
    TPropLien* lien = info->Liens().Add();
    lien->Libelle = QStringLiteral("L'aide\r\nen ligne");
    lien->Lien = QStringLiteral("aide.htm");
    // Having a link is not enough: the script value stays null until UseLiens is set.
    EXPECT_EQ(info->getJvsStr(), QStringLiteral("null"));
    info->UseLiens = true;
    // Labels go into single-quoted script strings, so the apostrophe is escaped and the CR LF pair
    // becomes one \n escape.
    EXPECT_EQ(info->getJvsStr(), QStringLiteral("new Array(new Array('L\\'aide\\nen ligne','aide.htm'))"));
    info->Liens().Add()->Lien = QStringLiteral("b.htm");
    EXPECT_EQ(info->getJvsStr(), QStringLiteral("new Array(new Array('L\\'aide\\nen ligne','aide.htm'),"
                                                "new Array('','b.htm'))"));
    info->Liens().Clear();
    // Once links are enabled, an empty list gives an empty array and not null, so the two states
    // stay distinct for the page.
    EXPECT_EQ(info->getJvsStr(), QStringLiteral("new Array()"));
}

TEST(TPropInformationQuestion, RoundTrip)
{
    auto info = New<TPropInformationQuestion>();
    info->Separateur = QStringLiteral(" | ");
    info->UseLiens = true;
    TPropLien* lien = info->Liens().Add();
    lien->Libelle = QStringLiteral("Aide");
    lien->Lien = QStringLiteral("https://exemple.fr/aide");
    const QByteArray octets = Enregistre(*info);
    TMemoryStream flux;
    flux.WriteBuffer(octets.constData(), octets.size());
    flux.SetPosition(0);
    auto relue = New<TPropInformationQuestion>();
    relue->LoadFromStream(flux);
    EXPECT_EQ(relue->Separateur, QStringLiteral("|")); // texts are stored trimmed
    EXPECT_TRUE(relue->UseLiens);
    ASSERT_EQ(relue->Liens().Count(), 1);
    EXPECT_EQ(relue->Liens().Items(0)->Lien, QStringLiteral("https://exemple.fr/aide"));
    auto copie = New<TPropInformationQuestion>();
    copie->Assign(*relue);
    EXPECT_TRUE(BytesEqual(Enregistre(*relue), Enregistre(*copie)));
}

TEST(TDVParamGoogleAnalytics, Scripts)
{
    auto ga = New<TDVParamGoogleAnalytics>();
    EXPECT_TRUE(ga->IsEmpty());
    EXPECT_EQ(ga->GetJvs(), QString());
    EXPECT_TRUE(ga->DefaultCodeJS.endsWith(
        QStringLiteral("ga('create', '[UACODE]', 'auto');\r\nga('send', 'pageview');")));

    ga->CustomCodeJS = QStringLiteral("<script>suivi();</script>");
    // The enclosing script tags are stripped, but only in lower case: the upper-case pair below
    // comes back unchanged.
    EXPECT_EQ(ga->GetJvs(), QStringLiteral("suivi();"));
    ga->CustomCodeJS = QStringLiteral("<SCRIPT>suivi();</SCRIPT>");
    EXPECT_EQ(ga->GetJvs(), QStringLiteral("<SCRIPT>suivi();</SCRIPT>"));

    // CustomCodeJS is still filled, so this shows that a non-empty UACode wins over it and selects
    // the default script, with the placeholder replaced.
    ga->UACode = QStringLiteral("UA-1234-5");
    const QString script = ga->GetJvs();
    EXPECT_TRUE(script.contains(QStringLiteral("ga('create', 'UA-1234-5', 'auto');")));
    EXPECT_FALSE(script.contains(QStringLiteral("[UACODE]")));

    // A blank code is blank for emptiness but not empty for the choice.
    ga->UACode = QStringLiteral("  ");
    EXPECT_TRUE(ga->GetJvs().contains(QStringLiteral("ga('create', '  ', 'auto');")));
    ga->CustomCodeJS = QStringLiteral(" ");
    // With both fields blank the object counts as empty and gives no script, although the same
    // blank code was used a moment ago while CustomCodeJS had text.
    EXPECT_EQ(ga->GetJvs(), QString());

    TStringList ts;
    ga->GetJvs(ts);
    EXPECT_EQ(ts.Count(), 0);
    ga->UACode = QStringLiteral("UA-9");
    ga->GetJvs(ts);
    // The script spans several lines but is added as a single entry; when there is none, as in the
    // call before, no entry is added.
    EXPECT_EQ(ts.Count(), 1);
}

TEST(TDVParamGoogleAnalytics, RecordAndCopies)
{
    auto ga = New<TDVParamGoogleAnalytics>();
    ga->UACode = QStringLiteral("UA-1");
    ga->CustomCodeJS = QStringLiteral("x();");
    // The block is 24 bytes (0x18): two texts of 4 characters, each 4 bytes of length plus 8 of
    // UTF-16. Unlike the score rule it has no inner length, and DefaultCodeJS is not stored.
    EXPECT_TRUE(BytesEqual(Hex("00000000 18000000 08000000 550041002d003100 08000000 7800280029003b00"),
                           Enregistre(*ga)));
    auto copie = New<TDVParamGoogleAnalytics>();
    copie->Assign(static_cast<const TObjectWithStream*>(ga.get()));
    EXPECT_EQ(copie->UACode, QStringLiteral("UA-1"));
    auto autre = New<TDVRegleCalculScore>();
    // A source of an unrelated type, passed through the common base, is accepted and leaves the
    // earlier copy as it was.
    copie->Assign(static_cast<const TObjectWithStream*>(autre.get()));
    EXPECT_EQ(copie->CustomCodeJS, QStringLiteral("x();"));
}
