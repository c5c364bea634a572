-- The tables of Cubrix.dat, the database file that ships beside the program.

-- The header of the saved local game: the program only ever updates the row with _id 1.
create table games (
  _id integer primary key,
  title text not null default '',
  white text not null default '',
  black text not null default '',
  yellow text not null default '',
  brown text not null default '',
  vexors integer not null default 1,
  freeze integer not null default 1,
  cooperative integer not null default 0,
  -- who plays each side of the local game: 0 a person, 1..6 the computer at that level
  computer_white integer not null default 0,
  computer_black integer not null default 0,
  computer_yellow integer not null default 0,
  computer_brown integer not null default 0
);
insert into games (_id, title) values (1, '');

-- One row per stored position of the saved local game; autoincrement keeps ids growing even after
-- the last rows have been deleted.
create table moves (
  _id integer primary key autoincrement,
  status integer not null,
  state_white integer not null,
  state_black integer not null,
  state_yellow integer not null,
  state_brown integer not null,
  vexor_white integer not null,
  vexor_black integer not null,
  vexor_yellow integer not null,
  vexor_brown integer not null,
  pawn_white integer not null,
  pawn_black integer not null,
  pawn_yellow integer not null,
  pawn_brown integer not null,
  draw integer not null,
  level_1 text not null,
  level_2 text not null,
  level_3 text not null,
  level_4 text not null,
  level_5 text not null,
  level_6 text not null,
  level_7 text not null,
  level_8 text not null,
  level_9 text not null,
  moves text not null default ''
);

-- The recorded demo game, replayed in _id order; moves holds the text of the move that led to each
-- position, for readers of the file (the replay does not need it).
create table demo (
  _id integer primary key,
  status integer not null,
  state_white integer not null,
  state_black integer not null,
  state_yellow integer not null,
  state_brown integer not null,
  vexor_white integer not null,
  vexor_black integer not null,
  vexor_yellow integer not null,
  vexor_brown integer not null,
  pawn_white integer not null,
  pawn_black integer not null,
  pawn_yellow integer not null,
  pawn_brown integer not null,
  draw integer not null,
  level_1 text not null,
  level_2 text not null,
  level_3 text not null,
  level_4 text not null,
  level_5 text not null,
  level_6 text not null,
  level_7 text not null,
  level_8 text not null,
  level_9 text not null,
  moves text not null default ''
);

create table themes (
  _id integer primary key autoincrement,
  rus varchar(128) not null check (length(rus) <= 128),
  eng varchar(128) not null check (length(eng) <= 128)
);

create table pieces (
  _id integer primary key autoincrement,
  themes integer not null,
  pieces integer not null check (pieces between 0 and 6),
  rus text,
  eng text
);
create index pieces_by_kind on pieces (pieces, themes);

create table hints (
  _id integer primary key autoincrement,
  themes integer not null,
  level integer not null check (level between 0 and 8),
  col integer not null check (col between 0 and 8),
  row integer not null check (row between 0 and 8),
  rus text,
  eng text
);
create index hints_by_cell on hints (level, col, row, themes);
create index hints_by_theme on hints (themes);

-- The database itself removes a theme's descriptions and hints with it, whatever connection
-- deletes the theme (a trigger needs no per-connection foreign-key setting).
create trigger themes_delete_cascade after delete on themes
begin
  delete from pieces where themes = old._id;
  delete from hints where themes = old._id;
end;

create table country (
  _id varchar(3) primary key not null check (length(_id) between 1 and 3),
  flag blob
);
