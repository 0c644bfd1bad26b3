{
	"Settings": {
		"a": [1, 0.25, true, null, "x\ty"],
		"b": {}
	},
	/* note */ "Empty": []
}