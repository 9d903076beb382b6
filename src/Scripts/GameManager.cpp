// Game state: see GameManager.h
