// The closed question written through HTML templates: the question's own
// template with its placeholders, the ordering widget's rows and the blocks
// the respondent clicks to choose answers.
#include "base/fileoperations.h"
#include "base/format.h"
#include "base/tagsearches.h"
#include "base/textfunctions.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "base/webtext.h"
#include "platform/tencoding.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/popuphint.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tvultarmultimedia.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/tdvquali.h"
#include "survey/scripts/stylespage.h"

#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

namespace {

// A template read as the author saved it: files not marked UTF-8 are read
// again as UTF-8 when that is what they hold.
void LitModele(TTagParserHTML& Parser, const QString& Fichier)
{
    Parser.LoadFromFile(ResolveExistingPath(Fichier), true);
    if (!Parser.IsUTF8())
        Parser.LoadFromFile(ResolveExistingPath(Fichier), true, TEncoding::UTF8());
}

// Every file the template names goes beside the pages; a file that is
// already there (a template kept in the document folder) stays untouched.
void CopieFichiersModele(const TTagParserHTML& Parser, const QString& Dossier)
{
    if (Dossier.isEmpty())
        return;
    TStringList fichiers;
    Parser.FichiersAttache(fichiers);
    for (int i = 0; i < fichiers.Count(); ++i) {
        const QString source = fichiers[i];
        if (!FileExists(source))
            continue;
        const QString cible = IncludeTrailingPathDelimiter(Dossier) + ExtractFileName(source);
        if (QFileInfo(ResolveExistingPath(source)).canonicalFilePath() ==
            QFileInfo(ResolveExistingPath(cible)).canonicalFilePath())
            continue;
        CopieFichierEcrase(source, cible);
    }
}

bool EstTexte(const TTag* t)
{
    return t && t->TypeTag() == TTypeTag::ttText;
}

// The items between BODY and /BODY (the whole template without BODY), one
// line each.
void EcritCorps(const T_TagParser& Parser, TStringList& TSL)
{
    const int body = ChercheTypeNomTag(TTypeTag::ttTag, QStringLiteral("BODY"), Parser, 0, -1, true);
    const int fin =
        ChercheTypeNomTag(TTypeTag::ttTag, QStringLiteral("/BODY"), Parser, qMax(0, body), -1, true);
    const int premier = body >= 0 ? body + 1 : 0;
    const int dernier = fin >= 0 ? fin - 1 : Parser.Count() - 1;
    for (int i = premier; i <= dernier; ++i)
        TSL.Add(Parser.GetTag(i)->Text());
}

void RemplaceItem(T_TagParser& Parser, int Index, const QString& Html)
{
    Parser.GetTag(Index)->SetTextItem(Html);
}

QString JvsOuiNon(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// ---- the question's template ------------------------------------------------------------------

void TDVQuali::EcritModele(TStringList& TSL)
{
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    const QString fichier = FichierModele();
    const qint32 q = NoVulQuestion();
    if (ScriptActif()) {
        TSL.Add(GetHiddenName());
        if (!PlusieursReponses() && FileExists(ModeleCaseChecked()))
            TSL.Add(GetHiddenNameForCaseUnicWithModel());
    }
    if (AffichageConditionnel() && document) {
        const QString condition =
            document->ConditionAffichage(document->AffCondIndexAbsolu() ? AbsoluteIndex() : q);
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%d\" VALUE=\"%s\">"),
                       {q, EchappeAttributPopupHint(condition)}));
        if (IsModDeploiement())
            if (TDVPageHTML* page = PageEnCours()) {
                page->UseListeInit_Perso = true;
                page->ListeInit_Perso.Add(Format(QStringLiteral("Init_MasquageZone(\"%s\",\"%s\")"),
                                                 {Format(QStringLiteral("TESTQ%d"), {q}), GetZoneIdx()}));
            }
    }
    TTagParserHTML parser;
    LitModele(parser, fichier);
    if (document)
        CopieFichiersModele(parser, ExtractFilePath(document->Fichier()));
    if (TDVPageHTML* page = PageEnCours())
        FusionneBalisesStyle(parser, page->StyleCSSInt());

    // The label.
    int libelle = -1;
    for (int i = 0; i < parser.Count() && libelle < 0; ++i)
        if (EstTexte(parser.GetTag(i)) && parser.GetTag(i)->Tag().contains(QLatin1String("[Q]")))
            libelle = i;
    for (int i = 0; i < parser.Count() && libelle < 0; ++i)
        if (EstTexte(parser.GetTag(i)) &&
            parser.GetTag(i)->Tag().trimmed().compare(QLatin1String("[]"), Qt::CaseInsensitive) == 0)
            libelle = i;
    if (libelle >= 0)
        RemplaceItem(parser, libelle, Font ? FormatTextePoliceHTML(*Font, GetTextHTML()) : GetTextHTML());

    const TTypePresQuali p = Presentation();
    const int a = NbReponsesReelles();
    const bool boites = p != TTypePresQuali::tqListe &&
                        !(static_cast<int>(p) >= static_cast<int>(TTypePresQuali::tqCurseur) &&
                          static_cast<int>(p) <= static_cast<int>(TTypePresQuali::tqOrdonneeHTML));
    const TTypePresQuali kind = IsCaseACocher() ? p : TTypePresQuali::tqCocheNoPuceGauche;
    const auto contient = [&parser](int i, const char* texte) {
        return EstTexte(parser.GetTag(i)) && parser.GetTag(i)->Tag().contains(QLatin1String(texte));
    };
    if (boites) {
        bool series = false;
        for (int i = libelle + 1; i < parser.Count() && !series; ++i)
            series = contient(i, "[SCR]") || contient(i, "[LR]") || contient(i, "[R]");
        if (!series) {
            bool numerotes = false;
            for (int i = 0; i < parser.Count() && !numerotes; ++i)
                numerotes = contient(i, "[R");
            if (!numerotes) {
                int k = 0;
                for (int i = 0; i < parser.Count() && k < a; ++i)
                    if (i != libelle && EstTexte(parser.GetTag(i)) &&
                        parser.GetTag(i)->Tag().trimmed() == QLatin1String("[]"))
                        RemplaceItem(parser, i, Case(k++, false, kind));
            } else {
                for (int i = 0; i < parser.Count(); ++i) {
                    if (!contient(i, "[R"))
                        continue;
                    QString reste = parser.GetTag(i)->Tag();
                    reste = reste.mid(reste.indexOf(u'R') + 1);
                    reste.remove(reste.indexOf(u']'), 1);
                    bool ok = false;
                    const int n = reste.trimmed().toInt(&ok);
                    if (ok && n >= 1 && n <= a)
                        RemplaceItem(parser, i, Case(n - 1, false, kind));
                }
            }
        } else {
            int r = 0, lr = 0, scr = 0;
            for (int i = libelle + 1; i < parser.Count(); ++i) {
                if (contient(i, "[R]") && r < a) {
                    RemplaceItem(parser, i, Case(r++, false, kind));
                } else if (contient(i, "[LR]") && lr < a) {
                    RemplaceItem(parser, i, LibelleReponseHTML(lr++).trimmed());
                } else if (contient(i, "[SCR]") && scr < a) {
                    QString texte = parser.GetTag(i)->Tag();
                    texte.replace(QLatin1String("[SCR]"), Format(QStringLiteral("[SC%dR%d]"), {q, ++scr}));
                    parser.GetTag(i)->SetTextItem(texte);
                }
            }
        }
    } else {
        int param = -1;
        const int i = ChercheTexteOuParam(parser, QStringLiteral("[R"), 0, parser.Count() - 1, false, param);
        if (i >= 0) {
            TStringList saisie;
            GetRepresentSaisieHTML(nullptr, saisie);
            const QString html = saisie.ToQStringList().join(QLatin1String("\r\n"));
            if (EstTexte(parser.GetTag(i)))
                RemplaceItem(parser, i, html);
            else if (param >= 0)
                parser.GetTag(i)->SetValeurParam(param, html);
        }
    }
    EcritCorps(parser, TSL);
}

// ---- answer blocks ---------------------------------------------------------------------------------

namespace {

struct TBlocsReponses
{
    QStringList ids;
    QString conteneur;
};

} // namespace

// Fills the copy of the block model at `Debut` for answer `k` (1-based).
static void RemplitBloc(TDVQuali& Q, T_TagParser& Parser, int Debut, int k, QStringList& Ids)
{
    const QString id = Format(QStringLiteral("IdxR%d_%d"), {k, Q.AbsoluteIndex()});
    Ids.append(u'"' + id + u'"');
    TTag* tag = Parser.GetTag(Debut);
    tag->RemoveParamByName(QStringLiteral("dvsmod"));
    tag->SetValeur(QStringLiteral("id"), u'"' + id + u'"');
    tag->SetValeur(QStringLiteral("dvsRep"), Format(QStringLiteral("\"%d\""), {k}));
    const int lr = ChercheTexte(Parser, QStringLiteral("[LR]"), Debut, false);
    if (lr < 0)
        return;
    const auto* reponse = dynamic_cast<const TDVReponse*>(Q.Fils(k - 1));
    QString html;
    const QString image = reponse ? reponse->VultarMultimedia().CheminImage() : QString();
    if (reponse && reponse->VultarMultimedia().AffichageImage == 8 && !image.trimmed().isEmpty()) {
        QString largeur;
        const QString chemin = GetCheminFichierDocument(Q.DocumentDV(), image);
        const QSize taille = FileExists(chemin) ? QImageReader(ResolveExistingPath(chemin)).size() : QSize();
        if (Q.ProportionAffichageImage() < 100 && taille.isValid())
            largeur =
                Format(QStringLiteral("width=\"%d\""), {taille.width() * Q.ProportionAffichageImage() / 100});
        html = Format(QStringLiteral("<img src=\"%s\" %s />"),
                      {QString::fromUtf8(QUrl::toPercentEncoding(ExtractFileName(chemin))), largeur});
    } else {
        html = Q.Fils(k - 1)->Libelle().toHtmlEscaped();
    }
    QString texte = Parser.GetTag(lr)->Tag();
    texte.replace(texte.indexOf(QLatin1String("[LR]")), 4, html);
    Parser.GetTag(lr)->SetTextItem(texte);
}

void TDVQuali::EcritSelectionHTML(TStringList& TSL)
{
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    const QString nom = NameHTML();
    const int a = NbReponsesReelles();
    TSL.Add(GetHiddenName());
    const bool multiple = PlusieursReponses();
    if (multiple)
        for (int k = 1; k <= a; ++k)
            TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR%d\" value=\"\">"), {nom, k}));
    else
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR1\" value=\"\">"), {nom}));
    const QString fichier = ModeleFlash();
    if (!document || !FileExists(fichier))
        return;
    const int source = SourceLiaison();
    const QString evenement = source >= 0 ? Format(QStringLiteral("verif_Q%d_%d"), {source, AbsoluteIndex()})
                                          : QStringLiteral("null");
    TTagParserHTML parser;
    LitModele(parser, fichier);
    TDVPageHTML* page = PageEnCours();
    if (page) {
        FusionneBalisesStyle(parser, page->StyleCSSInt());
        GetScriptsFichierHTML(fichier, page->FichierJvsInt);
    }
    CopieFichiersModele(parser, ExtractFilePath(document->Fichier()));

    // The blocks marked as answer models.
    QList<int> blocs;
    for (int i = 0; i < parser.Count(); ++i) {
        const TTag* t = parser.GetTag(i);
        if (t->TypeTag() == TTypeTag::ttTag &&
            SameText(EnleveGuillemets(t->GetValeur(QStringLiteral("dvsmod"))), QStringLiteral("R")))
            blocs.append(i);
    }
    if (!blocs.isEmpty()) {
        QStringList ids;
        const auto finDe = [&parser](int debut) {
            int d = -1, f = -1;
            const QString nomTag = parser.GetTag(debut)->Name();
            return ChercheBlocTag(nomTag, parser, d, f, debut, -1) && d == debut ? f : -1;
        };
        if (blocs.size() >= 2) {
            // Filled in turn; the surplus removed from the last one back.
            int k = 0;
            QList<QPair<int, int>> surplus;
            for (int b : std::as_const(blocs)) {
                const int fin = finDe(b);
                if (k < a)
                    RemplitBloc(*this, parser, b, ++k, ids);
                else
                    surplus.append({b, fin < 0 ? b : fin});
            }
            for (int s = static_cast<int>(surplus.size()) - 1; s >= 0; --s)
                for (int i = surplus[s].second; i >= surplus[s].first; --i)
                    parser.Delete(i);
        } else {
            const int debut = blocs.first();
            const int fin = finDe(debut);
            if (fin < 0) {
                parser.Delete(debut);
            } else {
                const int taille = fin - debut + 1;
                for (int k = a; k >= 1; --k) {
                    DupliqueTags(debut, fin, fin + 1, parser);
                    RemplitBloc(*this, parser, fin + 1, k, ids);
                }
                // The copies were placed right after the model in reverse
                // order of insertion, so they read 1, 2, ... A.
                for (int i = fin; i >= debut; --i)
                    parser.Delete(i);
                Q_UNUSED(taille);
            }
        }
        // Ids were gathered in fill order, which is not answer order for
        // copies inserted from the last one.
        std::sort(ids.begin(), ids.end(), [](const QString& x, const QString& y) {
            return x.mid(5).section(u'_', 0, 0).toInt() < y.mid(5).section(u'_', 0, 0).toInt();
        });
        QString conteneur;
        for (int i = 0; i < parser.Count(); ++i) {
            TTag* t = parser.GetTag(i);
            if (t->TypeTag() == TTypeTag::ttTag &&
                SameText(EnleveGuillemets(t->GetValeur(QStringLiteral("dvsmod"))), QStringLiteral("C"))) {
                conteneur = Format(QStringLiteral("IdxC_%d"), {AbsoluteIndex()});
                t->SetValeur(QStringLiteral("id"), u'"' + conteneur + u'"');
                t->RemoveParamByName(QStringLiteral("dvsmod"));
                break;
            }
        }
        for (int k = 1; k <= a; ++k)
            if (DansRotation(k - 1, false))
                AjouteRotation(Format(QStringLiteral("IdxR%d_%d"), {k, AbsoluteIndex()}));
        EcritRotationEtControles();
        if (page) {
            QStringList nus;
            for (const QString& id : std::as_const(ids))
                nus.append(id);
            page->ListeSelectRepQuali.Add(
                Format(QStringLiteral(
                           "CreateSelectRepQualiClass(\"%s\", \"%s\", \"%s\", [%s], %s, null, null, %s, %s)"),
                       {GetZoneIdx(), conteneur, nom, nus.join(u','), JvsOuiNon(multiple), evenement,
                        QStringLiteral("false")}));
            page->UseListeSelectRepQuali = true;
        }
    }
    EcritCorps(parser, TSL);
}

void TDVQuali::EcritOrdonneeHTML(TStringList& TSL)
{
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    const QString nom = NameHTML();
    const qint32 abs = AbsoluteIndex();
    const int a = NbReponsesReelles();
    TSL.Add(GetHiddenName());
    for (int k = 1; k <= a; ++k)
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR%d\" value=\"\">"), {nom, k}));
    const QString fichier = ModeleFlash();
    if (!document || !FileExists(fichier))
        return;
    TTagParserHTML parser;
    LitModele(parser, fichier);
    TDVPageHTML* page = PageEnCours();
    if (page) {
        FusionneBalisesStyle(parser, page->StyleCSSInt());
        GetScriptsFichierHTML(fichier, page->FichierJvsInt);
    }
    CopieFichiersModele(parser, ExtractFilePath(document->Fichier()));

    // One row model: the row holding the ordering control, copied per answer.
    int controle = -1;
    int controles = 0;
    for (int i = 0; i < parser.Count(); ++i)
        if (parser.GetTag(i)->TypeTag() == TTypeTag::ttTag &&
            EnleveGuillemets(parser.GetTag(i)->GetValeur(QStringLiteral("Ordonnee"))) == QLatin1String("1")) {
            if (controle < 0)
                controle = i;
            ++controles;
        }
    const int body = ChercheTypeNomTag(TTypeTag::ttTag, QStringLiteral("BODY"), parser, 0, -1, true);
    const bool selection =
        body >= 0 &&
        EnleveGuillemets(parser.GetTag(body)->GetValeur(QStringLiteral("dvsModelOrd"))) == QLatin1String("1");
    // Templates run by the selection machinery or holding one control per
    // answer are written as they are.
    if (selection || controles != 1)
        controle = -1;
    const int ligneDebut = controle >= 0 ? ChercheNomTagArriere(QStringLiteral("TR"), parser, controle) : -1;
    int d = -1, ligneFin = -1;
    if (ligneDebut >= 0 && ChercheBlocTag(QStringLiteral("TR"), parser, d, ligneFin, ligneDebut, -1) &&
        d == ligneDebut && ligneFin > controle) {
        const int table = ChercheNomTagArriere(QStringLiteral("TABLE"), parser, ligneDebut);
        if (table >= 0)
            parser.GetTag(table)->SetValeur(QStringLiteral("id"),
                                            Format(QStringLiteral("\"IdxOrd_%d\""), {abs}));
        const int taille = ligneFin - ligneDebut + 1;
        for (int k = 2; k <= a; ++k)
            DupliqueTags(ligneDebut, ligneFin, ligneDebut + taille * (k - 1), parser);
        for (int k = 1; k <= a; ++k) {
            const int debut = ligneDebut + taille * (k - 1);
            const QString id = Format(QStringLiteral("line_%d_%d"), {abs, k});
            parser.GetTag(debut)->SetValeur(QStringLiteral("id"), u'"' + id + u'"');
            if (DansRotation(k - 1, false))
                AjouteRotation(id);
            for (int i = debut; i < debut + taille; ++i) {
                TTag* t = parser.GetTag(i);
                if (t->TypeTag() == TTypeTag::ttTag &&
                    EnleveGuillemets(t->GetValeur(QStringLiteral("Ordonnee"))) == QLatin1String("1")) {
                    t->SetValeur(QStringLiteral("Ordonnee"), QString::number(abs));
                    t->SetValeur(QStringLiteral("Rep"), Format(QStringLiteral("\"%sR%d\""), {nom, k}));
                } else if (EstTexte(t) && t->Tag().contains(QLatin1String("[LR]"))) {
                    const auto* reponse = dynamic_cast<const TDVReponse*>(Fils(k - 1));
                    const QString image = reponse ? reponse->VultarMultimedia().CheminImage() : QString();
                    const QString html =
                        reponse && reponse->VultarMultimedia().AffichageImage == 8 &&
                                !image.trimmed().isEmpty()
                            ? Format(QStringLiteral("<img src=\"%s\">"), {ExtractFileName(image)})
                            : Fils(k - 1)->Libelle().toHtmlEscaped();
                    QString texte = t->Tag();
                    texte.replace(QLatin1String("[LR]"), html);
                    t->SetTextItem(texte);
                }
            }
        }
    }
    EcritRotationEtControles();
    EcritCorps(parser, TSL);
}
