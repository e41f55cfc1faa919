#pragma once
// Input formats, key filters and the value functions of the page script:
// fixed libraries written as they are.
class TStringList;

void GenJvsFormatSaisie(TStringList& Lines);
void GenJvsValeurFlottant(TStringList& Lines);
void GenJvsSetValeurObjet(TStringList& Lines);
void GenJvsIsDate(TStringList& Lines);
void GenJvsGetDate(TStringList& Lines);
void GenJvsGetHeure(TStringList& Lines);
void GenJvsEditValeur(TStringList& Lines);

// Cookies and the fixed page-state functions.
void GenJvsCookies(TStringList& Lines);
void GenJvsReadPartTheme(TStringList& Lines);
void GenJvsDisableBack(TStringList& Lines);
void GenJvsGetPWD(TStringList& Lines);
void GenJvsInitAideSaisie(TStringList& Lines);
void GenJvsMasquageZone(TStringList& Lines);
// The one-time submit test of the page form.
void GenJvsTestDocSubmit(TStringList& Lines);
