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
