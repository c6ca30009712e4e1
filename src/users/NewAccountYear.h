#pragma once

struct NewDatabase;

// Creates an account-year database with its first administrator, all of it or nothing: DatabaseCreator
// makes the database, and inside the same creation the request's administrator is written to the user
// table (before the request's own further work).
void createAccountYear(const NewDatabase &request);
